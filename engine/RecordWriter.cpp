#include "engine/RecordWriter.h"

#include "engine/ClassicWriter.h"
#include "engine/JsonWriter.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

std::unique_ptr<RecordWriter> makeRecordWriter(SheetWalk& walk)
{
    if (walk.standard())
        return std::make_unique<JsonWriter>(walk);
    return std::make_unique<ClassicWriter>(walk);
}

}  // namespace orvanel::engine
