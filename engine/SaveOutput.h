// What a save routine writes besides the workbook's records: the text
// layout, where the standard layouts write, and their options.
#pragma once

#include "engine/StructuredOptions.h"
#include "engine/TextLayout.h"

namespace orvanel::engine {

class RunOutputs;

enum class SaveMode { Book, Sheet, Row, Column };

struct SaveOutput {
    TextLayout layout = TextLayout::Classic;
    // Everything goes to standard output instead of files (the standard
    // layouts, per workbook only).
    bool toStandardOutput = false;
    // The options of the standard layouts; the classic layout has none.
    StructuredOptions options;
    // The files the run has written, told of each file a routine opens (none
    // outside a run).
    RunOutputs* outputs = nullptr;

    bool standard() const { return layout != TextLayout::Classic; }
};

}  // namespace orvanel::engine
