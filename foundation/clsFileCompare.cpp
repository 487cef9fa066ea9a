// clsFile::Compare, apart from the rest of the class: it needs the MD5 digest, and with
// it nettle, which only the file-comparison library links (see foundation/Md5.h).
#include "foundation/Md5.h"
#include "foundation/clsFile.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"

namespace kb {

bool clsFile::Compare(std::u16string_view file_a, std::u16string_view file_b) {
    if (file_a.empty() || file_b.empty() || !Existence(file_a) || !Existence(file_b)) return false;
    FileBytes a = ReadPlainFile(folders::ToPath(file_a));
    FileBytes b = ReadPlainFile(folders::ToPath(file_b));
    if (a.error || b.error || a.bytes.size() != b.bytes.size()) return false;
    return Md5(a.bytes) == Md5(b.bytes);
}

}  // namespace kb
