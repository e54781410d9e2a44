/*
 * Builds the run report by passing one JSON object through the contributors in the order they were
 * added, so a later one can overwrite an earlier one's key, and writes it out.
 */
#include "Report.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

nlohmann::json RunReport::Build() const {
    nlohmann::json report = nlohmann::json::object();
    for (const auto& contribute : _contributors) contribute(report);
    return report;
}

void RunReport::Write(const nlohmann::json& report, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the file before the rename puts it in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write the report to " + file.string());
        out << report.dump(2) << '\n';
        if (!out.flush()) throw std::runtime_error("cannot write the report to " + file.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write the report to " + file.string() + ": " + error.message());
}
