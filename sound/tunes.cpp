// SPDX-License-Identifier: GPL-2.0-or-later
// The tune texts. None of them contains an error; the title tune, the
// longest, needs 114 entries of the tone list.
#include "sound/tunes.h"

const char title_tune[] =
    "t250l4mno2gg.e8egg.d8defgabg2.gg.e8egg.d8do3dd-deo2ao3d2.o2go3e.d8dcc.o2b8bo3cdo2bago3c2.cc.o2a8ao3cc."
    "o2g8ggao3co2go3dc2.";
const char exit_tune[] = "t250l4mno2gg.e8egg.d8defgabg2.";
const char start_tune[] = "t150msl16o2d8g8b8o3dp16ddd8o2bp16bbb8g8b8g8d2p8";
const char driving_tune[] = "t250l4mno3c8c8cc8c8cc8c8fgac8c8cc8c8fa8a8gecc8c8cc8c8cc8c8fgaf8a8o4mlc2mzc8o3b-8a8g8faf";
const char night_tune[] = "t190mnl4o3e8e8g2e8e8g2e8g8o4co3baago3d8e8f2d8e8f2d8f8b8a8g4b4o4c2";
const char out_of_time_tune[] = "t220o2mll4a-g8f+f8e-f+8go1p4g8o2l32ce-ce-ce-ce-ce-ce-ce-ce-ce-ce-ce-ce-ce-ce-c";
const char arrival_tune[] = "t100msl16o2ggo3c8mlt170l32dgdgdgdgcecececececececec";
const char blip_tune[] = "t250l4mno2gg.";
