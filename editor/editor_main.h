// The question editor's main procedure.
#pragma once
void editor_main();
