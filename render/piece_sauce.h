#pragma once
// A piece's SAUCE record, which brisen-render reads for the archives (the viewer's screens never
// do; its window title reads it through dos/host_facts): for the PNG's text, the manifest, and
// --sauce's iCE colours and cell width.
#include <optional>
#include <string>

#include "platform/sauce/sauce_record.h"
#include "render/batch_plan.h"
#include "render/cell_picture.h"
#include "render/job_facts.h"

namespace render {

// The record of the job's file or pack member; nothing when it has none or cannot be read.
std::optional<sauce::Record> SauceOf(const Job& job);

// The drawing with the iCE colours and the cell width that the record's flags set, for the types
// of file whose flags mean them (the letter spacing only when the record sets it).
Drawing SauceDrawing(Drawing drawing, const sauce::Record& record);

SauceFields FieldsOf(const std::optional<sauce::Record>& record);

// The fields as UTF-8 (code page 437 glyphs); the date as YYYY-MM-DD when it is CCYYMMDD.
struct SauceTexts {
  std::string title, author, group, date;
};
SauceTexts TextsOf(const SauceFields& fields);

}  // namespace render
