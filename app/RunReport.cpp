/*
 * Turns a filled report into an indented JSON file. Six keys are written on each call, while
 * level, stages, progress and shop appear only when they hold something, so a reader must test for
 * those four first. Keys come out in the order of the assignments, because ordered_json preserves
 * insertion order.
 */
#include "app/RunReport.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace gyre {

bool RunReport::Write(const std::string& path) const {
    nlohmann::ordered_json json;
    json["frames"] = frames;
    json["simSeconds"] = simSeconds;
    json["wallSeconds"] = wallSeconds;
    json["scenes"] = scenes;
    json["errors"] = errors;
    json["coins"] = coins;
    if (level) {
        // A braced list whose items are all pairs starting with a string becomes a JSON object;
        // one item of another shape would turn the whole value into an array.
        json["level"] = {{"scene", level->scene},   {"result", level->result},       {"seconds", level->seconds},
                         {"kills", level->kills},   {"enemies", level->enemies},     {"vehicles", level->vehicles},
                         {"vehicleCount", level->vehicleCount}, {"hp", level->hp}, {"shields", level->shields},
                         {"shots", level->shots}};
    }
    if (!stages.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Stage& stage : stages) {
            list.push_back({{"scene", stage.scene}, {"name", stage.name}, {"area", stage.area}, {"stage", stage.stage},
                            {"result", stage.result}, {"seconds", stage.seconds}, {"coins", stage.coins}});
        }
        json["stages"] = list;
    }
    if (progress) {
        json["progress"] = {{"level", progress->level}, {"stage", progress->stage},
                            {"playthrough", progress->playthrough}, {"global", progress->global},
                            {"name", progress->name}};
    }
    if (!shop.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Purchase& entry : shop) {
            list.push_back({{"kind", entry.kind}, {"name", entry.name}, {"price", entry.price},
                            {"coinsAfter", entry.coinsAfter}});
        }
        json["shop"] = list;
    }
    std::ofstream out(path);
    out << json.dump(2) << "\n";
    // A stream that failed to open ignores the write and stays failed, so this one test covers a
    // bad path too.
    if (!out) {
        platform::Log::Error("cannot write the run report " + path);
        return false;
    }
    return true;
}

}  // namespace gyre
