#pragma once

#include "models/bay_list_data.h"
#include "models/data_info.h"
#include "models/reefer_manifest_row.h"
#include "platform/core/distinct_text_list.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The comparison of a reefer manifest with the bay plan: which placed containers the manifest lists,
// and which of them have a set temperature 0.1 degrees or more away from the manifest's.
class ManifestMatching {
public:
    // Manifest rows by normalised container number; a later row of one number replaces the earlier.
    using NumberMap = std::unordered_map<std::string, DataInfo>;

    // A container number as the bay view's outline list holds it.
    using MarkForm = std::string (*)(const std::string&);

    // What the matching after an import needs of the manifest's rows, made off the UI thread: the rows
    // by number (with a plan given, only those of numbers the plan holds: the walk looks for no other),
    // the numbers to outline (each once, in file order), `merged` (the outline list given to prepare,
    // then these numbers) and the count of set points that are not numbers.
    struct Prepared {
        NumberMap numbers;
        DistinctTextList marks;
        DistinctTextList merged;
        int invalidTempCount = 0;
    };
    // The same for the start-up re-match, whose stored rows carry only their numbers. A mark is the
    // normalised number unless the number holds a "-": those are kept normalised in `hyphenated`.
    struct PreparedNumbers {
        DistinctTextList marks;
        DistinctTextList hyphenated;
        DistinctTextList merged;
    };

    struct Result {
        // Placed containers whose number is in the manifest (a 40-foot container once).
        int matchCount = 0;
        // The matched manifest rows with a difference, in the order the walk meets them; a row occurs
        // once for each placed container it matches.
        std::vector<DataInfo> differences;
    };

    // True when the text is neither empty nor blank and its trimmed form reads as a number.
    static bool isValidSpeechFormat(const std::optional<std::string>& text);
    // The plan's set temperature: the number before the first "/" (a temperature with its range is
    // "-18.0 / -20.0:-16.0"); nothing when there is none.
    static std::optional<double> planSetTemperature(const std::optional<std::string>& temp);

    // Walks the groups cell by cell, row by row, passing over empty and grey (second 40-foot) cells.
    // A matched row whose set point is a number gets the plan's temp as `setTempBaplie`; with a
    // difference it gets `setPointDiff` and is listed. A plan temp without a number is not compared.
    static Result walk(const std::vector<BayListData>* groups, NumberMap& manifest);

    // Placed containers whose number is among the prepared ones, counted as the walk counts them.
    static int matchCount(const std::vector<BayListData>* groups, const PreparedNumbers& numbers);
    // The same count from the plan's placed numbers (`placedNumbers`, logic/plan) and the stored manifest's
    // numbers, away from the plan's cells.
    static int placedInManifest(
        const std::vector<std::string>& placedNumbers, const std::vector<std::string>& manifestNumbers);

    static NumberMap numberMap(std::vector<DataInfo> rows);
    // `plan`: the rows the plan was computed from, or none to keep every row's number.
    static Prepared prepare(const std::vector<ReeferManifestRow>& rows, MarkForm markOf,
        const std::vector<DataInfo>* plan = nullptr, DistinctTextList outlined = {});
    static PreparedNumbers prepareNumbers(const std::vector<std::string>& numbers, MarkForm markOf);
    // Manifest rows whose set point is not a number (each line of the file counts).
    static int invalidTempCount(const std::vector<ReeferManifestRow>& rows);
};
