// Any-site templates: one per encoding, the same sheet but for the encoding's cells.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_FreeSite_EncodeNon() { return SheetLines("FreeSite_EncodeNon"); }
StringArray Preset_FreeSite_EncodeSJIS() { return SheetLines("FreeSite_EncodeSJIS"); }
StringArray Preset_FreeSite_EncodeUTF8() { return SheetLines("FreeSite_EncodeUTF8"); }
StringArray Preset_FreeSite_EncodeEUC() { return SheetLines("FreeSite_EncodeEUC"); }
StringArray Preset_FreeSite_EncodeUNICODE() { return SheetLines("FreeSite_EncodeUNICODE"); }

}  // namespace kb
