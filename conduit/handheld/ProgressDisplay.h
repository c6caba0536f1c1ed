#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tambrell {

// The progress display of a long write or read loop, one or two bars with a status text. The
// dialogs show it in a window, the command-line tool on the terminal; the loops only call this.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // Shows the display: its caption is the interface text `captionId` in the language of
    // `languageOffset`.
    virtual void open(int captionId, std::uint16_t languageOffset, int bars) = 0;
    virtual void setRange(int bar, std::size_t low, std::size_t high) = 0;
    virtual void setPosition(int bar, std::size_t position) = 0;
    virtual void step(int bar) = 0;
    virtual void setStatus(std::string_view text) = 0;
    virtual void close() = 0;
};

}  // namespace tambrell
