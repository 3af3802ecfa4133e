// The quest database: a quest window object built while the library loads and kept until it is
// unloaded, never registered, opened or drawn. The host's quest queries run on it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvaren {

class QuestWindow;

class QuestDatabase {
public:
    static QuestWindow& instance();
    // A quest's title field, read into the database's scratch record (not necessarily
    // terminated); no data when the quest cannot be read.
    static std::string_view questTitleField(std::int32_t quest);
};

}  // namespace tolvaren
