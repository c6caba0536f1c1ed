#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tambrell {

// An append-only trace file shared by the objects that write into it. Each line goes out in one
// write call on a descriptor kept open, so a process that dies loses no finished line, except
// inside a batch: a long dump collects its lines and writes them in large blocks. A log made
// from an empty path, or whose file cannot be opened, swallows everything silently. Trace files
// are readable by their owner only, and a link at a trace's name is never followed.
class TraceLog {
public:
    // Opens `path` for appending; with `truncate` an existing file is emptied first.
    [[nodiscard]] static std::shared_ptr<TraceLog> open(const std::string& path, bool truncate);
    // Appends to a descriptor the caller keeps open, such as standard output.
    [[nodiscard]] static std::shared_ptr<TraceLog> onDescriptor(int descriptor);
    // A log that writes nothing.
    [[nodiscard]] static std::shared_ptr<TraceLog> none();

    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    [[nodiscard]] bool enabled() const { return descriptor_ >= 0; }
    void write(std::string_view text);
    // Writes the pieces as one text, without joining them first when a batch collects them.
    void write(std::initializer_list<std::string_view> pieces);

    // While a batch lives, the lines written to its log are collected and go out in blocks of
    // about kBatchBlock bytes, in their order, and the rest when the batch ends: a dump of many
    // thousand lines then takes a few system calls rather than one a line. Batches may nest.
    class Batch {
    public:
        explicit Batch(TraceLog& log);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TraceLog& log_;
    };

    static constexpr std::size_t kBatchBlock = 1 << 16;

private:
    TraceLog(int descriptor, bool owned) : descriptor_(descriptor), owned_(owned) {}
    void writeOut(std::string_view text) const;
    void flush();

    int descriptor_;
    bool owned_;
    int batches_ = 0;
    std::string pending_;
};

}  // namespace tambrell
