#pragma once

#include <string>

namespace Engine {

// One problem found in an authored file, with where it is:
//   templates/Broken.json: object "Broken/Panel", component "TestPanel", field "title": expected string,
//   found 32-bit integer
struct ContentError {
    std::string file;        // as named in the catalogue or build list
    std::string objectPath;  // from the template root (or the scene root) down, '/'-separated
    std::string component;   // class name; empty for problems of the object itself
    std::string field;       // field, with list indices and member names below it ("rows[1].label")
    std::string message;

    std::string ToString() const {
        std::string out = file;
        if (!objectPath.empty()) out += ": object \"" + objectPath + "\"";
        if (!component.empty()) out += ", component \"" + component + "\"";
        if (!field.empty()) out += ", field \"" + field + "\"";
        return out + ": " + message;
    }
};

}  // namespace Engine
