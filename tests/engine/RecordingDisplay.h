#pragma once

#include "Display.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Records every slot write and notice in the order the calculation made them.
class RecordingDisplay : public tarvel::Display {
public:
    struct Event {
        std::string what; // slot name, or "notice"
        std::string text;
        bool operator==(const Event &) const = default;
        friend void PrintTo(const Event &e, std::ostream *os) { *os << e.what << "=\"" << e.text << '"'; }
    };
    std::vector<Event> events;

    void writeSlot(tarvel::Slot slot, std::string_view text) override
    {
        events.push_back({std::string(tarvel::slotName(slot)), std::string(text)});
    }
    void showNotice(std::string_view text) override { events.push_back({"notice", std::string(text)}); }

    // The last text written into a slot, or "" when none was.
    std::string textOf(std::string_view name) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->what == name)
                return it->text;
        }
        return {};
    }
    std::vector<std::string> order() const
    {
        std::vector<std::string> names;
        for (const Event &e : events)
            names.push_back(e.what);
        return names;
    }
};
