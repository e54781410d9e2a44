// The JSON report of a run (--report FILE): a few facts of the run itself, and sections that other
// parts of the program contribute when the report is written.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <vector>

class RunReport {
public:
    using Contributor = std::function<void(nlohmann::json&)>;

    void AddContributor(Contributor contributor) { _contributors.push_back(std::move(contributor)); }
    nlohmann::json Build() const;
    // Writes the report atomically (a temporary file renamed over the target).
    void WriteTo(const std::filesystem::path& file) const { Write(Build(), file); }
    // Writes a report built before, in the same way.
    static void Write(const nlohmann::json& report, const std::filesystem::path& file);

private:
    std::vector<Contributor> _contributors;
};
