#pragma once
// The main window's tree pictures (FormMain.ImageListTree), shared by the preset tree and
// the menu tree. The editor loads a picture for each key, in this order.
#include "foundation/ImageList.h"

namespace kb::FormMain {

// 1 "Folder"        the menu tree's root, a preset group
// 2 "FolderOpen"
// 3 "Preset"        a preset
// 4 "Entry"         a menu entry
// 5 "EntryUpdated"  a menu entry whose preset has a newer built-in version
// 6 "BatchGroup"    a batch group
// 7 "OtherEntry"    another program's context-menu entry
// 8 "DragCursor"    shown while a menu node is dragged
// 9 "LocalExe", 10 "LocalOpen"   the presets that run and open a local file
const ImageList& ImageListTree();

}  // namespace kb::FormMain
