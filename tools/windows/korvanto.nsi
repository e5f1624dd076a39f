; SPDX-License-Identifier: GPL-2.0-or-later
; The per-user 64-bit installer of Korvanto for Windows, made by
; tools/package_windows.sh with makensis: -DVERSION=... -DSOURCE=folder of the
; release -DOUTFILE=... -DFILES=list of its files (for the uninstaller).
; Installed for the user alone, in a folder the user may write to, so the
; question sets and launchers the programs save stay beside the game.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Korvanto ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Korvanto"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanto"

LicenseData "${SOURCE}\licences\COPYING.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Korvanto"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The programs start in the master disk's folder, as the game expects, and
  ; minimised: their console is let go as soon as the window opens.
  SetOutPath "$INSTDIR\master"
  CreateDirectory "$SMPROGRAMS\Korvanto"
  CreateShortcut "$SMPROGRAMS\Korvanto\Korvanto.lnk" "$INSTDIR\master\korvplay.exe" "" "" 0 SW_SHOWMINIMIZED
  CreateShortcut "$SMPROGRAMS\Korvanto\Korvanto question editor.lnk" "$INSTDIR\master\quizmake.exe" "" "" 0 SW_SHOWMINIMIZED
  CreateShortcut "$SMPROGRAMS\Korvanto\Uninstall Korvanto.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Korvanto"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what was installed is removed: the sets and launchers a user saved
; stay, and so do their folders.
Section "Uninstall"
  Delete "$SMPROGRAMS\Korvanto\Korvanto.lnk"
  Delete "$SMPROGRAMS\Korvanto\Korvanto question editor.lnk"
  Delete "$SMPROGRAMS\Korvanto\Uninstall Korvanto.lnk"
  RMDir "$SMPROGRAMS\Korvanto"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
