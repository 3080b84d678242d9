/*
 * Turns a finished clean report into two texts, a JSON document and a CSV table, without changing
 * the report. The JSON path builds from the inside out: items into sections, then sections and
 * summary into one document that becomes text at the end. The CSV path is flat: a header, then
 * rows for items and notes section by section, then at most one summary row. An absent optional
 * becomes an empty CSV cell. The two paths share no state and can be called in either order.
 */
#include "core/report/CleanReport.h"

#include "core/format/DateText.h"
#include "core/format/JsonFields.h"
#include "core/format/JsonText.h"

#include <nlohmann/json.hpp>

namespace vexo {
namespace {

using Json = nlohmann::json;

// Takes the whole report because freeSpaceBefore lives there and not in the summary. Key and field
// names differ in places: freeSpaceAfter is filled from freeSpaceText.
Json summaryObject(const CleanReport& report)
{
    const CleanSummary& summary = report.summary;
    Json object = Json::object();
    putOptional(object, "categories", summary.categories);
    putOptional(object, "detailedListPath", summary.detailedListPath);
    putOptional(object, "freeSpaceAfter", summary.freeSpaceText);
    putOptional(object, "freeSpaceBefore", report.freeSpaceBefore);
    putOptional(object, "freeSpaceDelta", summary.freeSpaceDeltaText);
    putOptional(object, "headline", summary.headline);
    putOptional(object, "items", summary.items);
    putOptional(object, "itemsCleaned", summary.itemsCleaned);
    object["notes"] = summary.notes;
    putOptional(object, "potentialSpace", summary.potentialSpaceText);
    putOptional(object, "potentialSpaceBytes", summary.potentialSpaceBytes);
    putOptional(object, "trackedCleanup", summary.trackedCleanupText);
    putOptional(object, "trackedCleanupBytes", summary.trackedCleanupBytes);
    return object;
}

// Label and state are set directly, as they are not optional. The count is the described text, not
// the bare number, while the size is given both as text and as bytes.
Json itemObject(const CleanItem& item)
{
    Json object = Json::object();
    putOptional(object, "count", item.countDescription());
    putOptional(object, "date", item.date);
    object["label"] = item.label;
    putOptional(object, "note", item.note);
    putOptional(object, "path", item.path);
    putOptional(object, "size", item.sizeText);
    putOptional(object, "sizeBytes", item.sizeBytes);
    object["state"] = exportText(item.state);
    return object;
}

Json sectionObject(const CleanSection& section)
{
    Json items = Json::array();
    for (const auto& item : section.items)
        items.push_back(itemObject(item));
    Json notes = Json::array();
    // Kind and text are folded into one string, so the notes form a flat list of strings and not
    // of objects.
    for (const auto& note : section.notes)
        notes.push_back(exportText(note.kind) + ": " + note.text);
    Json object = Json::object();
    object["items"] = std::move(items);
    object["name"] = section.name;
    object["notes"] = std::move(notes);
    object["plannedBytes"] = section.plannedBytes();
    return object;
}

// An absent number gives an empty cell and zero gives "0", so a reader of the table can tell
// unknown from nothing.
std::string optionalNumber(const std::optional<std::int64_t>& value)
{
    return value ? std::to_string(*value) : std::string();
}

// RFC 4180 quoting. A carriage return is quoted like a line feed, so a name
// holding a lone CR cannot split a row for readers that end rows at CR.
std::string csvField(const std::string& field)
{
    if (field.find_first_of(",\"\n\r") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        // A quote inside a quoted field is doubled, so a"b,c is written as "a""b,c".
        if (c == '"')
            quoted += "\"\"";
        else
            quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// The comma goes before each field but the first, so an empty field keeps its column: the fields
// a, empty and b give "a,,b" and a line feed.
void appendRow(std::string& text, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0)
            text.push_back(',');
        text += csvField(fields[i]);
    }
    text.push_back('\n');
}

} // namespace

std::optional<std::string> CleanReport::json(const std::string& appVersion,
    std::chrono::system_clock::time_point generatedAt) const
{
    // Exceptions of the JSON library become an empty result. Others, such as a failed allocation,
    // pass through to the caller.
    try {
        // nlohmann's object is ordered by key, which gives the sorted output.
        Json document = Json::object();
        document["app"] = "Vexo Cleaner";
        document["appVersion"] = appVersion;
        // When unset, this key, permissionHint and whitelist are left out of the document and not
        // written as null.
        if (architecture)
            document["architecture"] = *architecture;
        document["exitStatus"] = exitStatus;
        document["generatedAt"] = format::isoDateText(generatedAt);
        document["mode"] = modeText(mode);
        if (permissionHint)
            document["permissionHint"] = *permissionHint;
        document["reclaimableBytes"] = reclaimableBytes();
        Json sectionArray = Json::array();
        for (const auto& section : sections)
            sectionArray.push_back(sectionObject(section));
        document["sections"] = std::move(sectionArray);
        document["summary"] = summaryObject(*this);
        if (whitelistSummary)
            document["whitelist"] = *whitelistSummary;
        document["whitelistPatterns"] = whitelistPatterns;
        // File names on Linux need not be UTF-8; such bytes are kept as
        // escapes that no valid name can have (JsonText.h).
        return format::jsonText(document, 2);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// The cells follow the nine columns of the header in csv(). A column added there has to be added
// here too, and in the item and note rows, or the values shift under the wrong names.
std::optional<std::vector<std::string>> CleanReport::summaryRow() const
{
    // One of these values is enough for a row; with none of them the table ends after the
    // sections.
    if (!summary.headline && !summary.potentialSpaceText && !summary.trackedCleanupText && !summary.items
        && !summary.categories && summary.notes.empty())
        return std::nullopt;
    std::string notes;
    for (std::size_t i = 0; i < summary.notes.size(); ++i) {
        if (i != 0)
            notes += " | ";
        notes += summary.notes[i];
    }
    // Potential figures win over tracked ones: with potentialSpaceBytes absent and
    // trackedCleanupBytes at 4096, the size_bytes cell reads 4096. Text and number fall back
    // separately. The mode takes the state column.
    return std::vector<std::string> {
        "SUMMARY",
        summary.headline.value_or(""),
        summary.potentialSpaceText ? *summary.potentialSpaceText : summary.trackedCleanupText.value_or(""),
        optionalNumber(summary.potentialSpaceBytes ? summary.potentialSpaceBytes : summary.trackedCleanupBytes),
        optionalNumber(summary.items ? summary.items : summary.itemsCleaned),
        "",
        modeText(mode),
        "",
        notes,
    };
}

std::string CleanReport::csv() const
{
    std::string text;
    appendRow(text, { "section", "label", "size", "size_bytes", "count", "date", "state", "path", "note" });
    for (const auto& section : sections) {
        for (const auto& item : section.items) {
            appendRow(text,
                { section.name, item.label, item.sizeText.value_or(""), optionalNumber(item.sizeBytes),
                    item.countDescription().value_or(""), item.date.value_or(""), exportText(item.state),
                    item.path.value_or(""), item.note.value_or("") });
        }
        // Notes reuse the item columns, with the text under label and the kind under state, and
        // follow the items of their section.
        for (const auto& note : section.notes)
            appendRow(text, { section.name, note.text, "", "", "", "", exportText(note.kind), "", "" });
    }
    if (const auto row = summaryRow())
        appendRow(text, *row);
    return text;
}

} // namespace vexo
