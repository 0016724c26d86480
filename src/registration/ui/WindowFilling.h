#pragma once

namespace pelmora::registration::ui {

// Marks the stretch in which the registration window fills its own fields (clearing, loading,
// saving), so that the edits it makes there do not count as the user's unsaved changes.
class WindowFilling {
public:
    explicit WindowFilling(int& depth) : m_depth(depth) { ++m_depth; }
    ~WindowFilling() { --m_depth; }
    WindowFilling(const WindowFilling&) = delete;
    WindowFilling& operator=(const WindowFilling&) = delete;

private:
    int& m_depth;
};

} // namespace pelmora::registration::ui
