#pragma once
// The JSON summary a run leaves behind for tests and tools (--report).
#include <optional>
#include <string>
#include <vector>

namespace gyre {

struct RunReport {
    long long frames = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    std::vector<std::string> scenes;
    std::vector<std::string> errors;
    int coins = 0;

    // The last level that ran: how it ended, how long it took, its counters against their
    // targets, what the player had left and how many shots were fired.
    struct Level {
        std::string scene;
        std::string result = "running";  // "won", "lost" or "running"
        double seconds = 0;              // game seconds from its start to its end (or to now)
        int kills = 0, enemies = 0, vehicles = 0, vehicleCount = 0;
        float hp = 0;
        int shields = 0;
        int shots = 0;
    };
    std::optional<Level> level;

    // Every stage that ended, in order: a level won or lost, or a bonus scene left.
    struct Stage {
        std::string scene;
        std::string name;  // the stage's name; empty in endless mode
        int area = 0, stage = 0;  // as the screens number them
        std::string result;       // "won", "lost" or "reward"
        double seconds = 0;       // game seconds in the scene until the end
        int coins = 0;            // the player's coins just after
    };
    std::vector<Stage> stages;

    // Where the player stands at the end of the run.
    struct Progress {
        int level = 0, stage = 0, playthrough = 0, global = 0;
        std::string name;  // the current stage's name; empty in endless mode
    };
    std::optional<Progress> progress;

    // What was bought, taken and equipped between levels, in order (empty: the key is left out).
    struct Purchase {
        std::string kind;  // "weapon", "slot", "card", "equip"
        std::string name;
        int price = 0;     // 0 when free, -1 for an advert
        int coinsAfter = 0;
    };
    std::vector<Purchase> shop;

    // False (with a line in the log) when the file cannot be written.
    bool Write(const std::string& path) const;
};

}  // namespace gyre
