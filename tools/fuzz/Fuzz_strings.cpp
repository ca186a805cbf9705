// Fuzzes string tables: any bytes as the English table, loaded and looked up.
#include "FuzzSupport.h"
#include "localisation/Localisation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource("Localisation/English.xml", fuzz::Text(data, size));
    Localisation::Unload();
    Localisation::LoadLanguage();
    Localisation::GetString("level_complete");
    return 0;
}
