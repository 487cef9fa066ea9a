/*
 * Builds the tree pictures' image list once, on first use, holding the ten keys in their fixed
 * order.
 */
#include "forms/FormMainImages.h"

namespace kb::FormMain {

const ImageList& ImageListTree() {
    static const ImageList list{{u"Folder", u"FolderOpen", u"Preset", u"Entry", u"EntryUpdated", u"BatchGroup",
                                 u"OtherEntry", u"DragCursor", u"LocalExe", u"LocalOpen"}};
    return list;
}

}  // namespace kb::FormMain
