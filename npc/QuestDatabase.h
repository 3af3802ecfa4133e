// The quest database: a quest window object built while the library loads and kept until it is
// unloaded, never registered, opened or drawn. The host's quest queries run on it.
#pragma once

namespace tolvaren {

class QuestWindow;

class QuestDatabase {
public:
    static QuestWindow& instance();
};

}  // namespace tolvaren
