#pragma once
// One input file of personal-information items (vCard, iCalendar) into the
// session: each item read is added unless its key is there already, each one
// that cannot be taken is counted and logged with its reason, each part of a
// kept item that is not kept is logged, and the first store failure ends the
// file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/import/import_log.h"
#include "host/import/import_session.h"

namespace host {

using PimItemSink = std::function<void(const PimItem&, const std::string& key)>;
using SkippedItemSink = std::function<void(const std::string& item, const std::string& why)>;
// What of an item that is kept was left out, and why ("line 8: BDAY ...").
using ItemNoteSink = std::function<void(const std::string& item, const std::string& note)>;

// A format's reader: false when the bytes are not of its format at all.
using PimItemReader =
    std::function<bool(std::string_view bytes, const PimItemSink&, const SkippedItemSink&, const ItemNoteSink&)>;

// Reads `input` with `read`; `notOfFormat` ends the failure's message when
// the file is not of the reader's format ("not a vCard file (...)").
bool ImportPimItems(ImportSession& session, const std::filesystem::path& input, ImportLog& log, FileCounts& counts,
                    ImportFailure& failure, std::string_view notOfFormat, const PimItemReader& read);

}  // namespace host
