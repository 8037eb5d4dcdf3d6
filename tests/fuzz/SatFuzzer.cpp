// The SAT reader on any file: bodies or a result code.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "drawing/DbAcisEntities.h"
#include "framework/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::WriteInputFile(data, size, ".sat");
    OdDbEntityPtrArray entities;
    OdDbBody::acisIn(OdString(framework::FromUtf8(path).c_str()), entities);
    return 0;
}
