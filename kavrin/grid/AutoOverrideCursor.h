#pragma once

namespace Kavrin {

// Shows the application's wait cursor for as long as it lives, when asked to.
class AutoOverrideCursor
{
public:
    explicit AutoOverrideCursor(bool show);
    virtual ~AutoOverrideCursor();

    AutoOverrideCursor(const AutoOverrideCursor &) = delete;
    AutoOverrideCursor &operator=(const AutoOverrideCursor &) = delete;

    bool isShown() const { return m_shown; }

private:
    bool m_shown;
};

} // namespace Kavrin
