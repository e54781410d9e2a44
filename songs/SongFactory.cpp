#include "songs/SongFactory.h"

#include <set>
#include <string>

namespace Lyrant {

void SongFactory::CheckFields(platform::FieldChecks& checks) const {
    checks.NotEmpty("songConfigs", _songConfigs.size());
    std::set<int> numbers;
    for (std::size_t i = 0; i < _songConfigs.size(); ++i) {
        const std::string field = "songConfigs[" + std::to_string(i) + "]";
        checks.Nested(field, _songConfigs[i]);
        // Saved progress is kept per number: two records with one number would share it.
        checks.Require(numbers.insert(_songConfigs[i].Index()).second, field + ".index",
                       "the number " + std::to_string(_songConfigs[i].Index()) + " is already another song's");
    }
}

}  // namespace Lyrant
