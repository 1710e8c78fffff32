#pragma once

// Not part of the family's interface: open to the customize pages, which read
// the engine's default-state lookups through it.

#include <QObject>
#include <QString>

namespace Kavrin {

class RibbonBar;
class RibbonBarCustomizeEngine;
class RibbonGroup;
class RibbonCustomizeManager;

class RibbonCustomizeManagerPrivate : public QObject
{
public:
    explicit RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager);
    ~RibbonCustomizeManagerPrivate() override;
    RibbonCustomizeManager *kvr_p() const { return m_manager; }
    static RibbonCustomizeManagerPrivate *get(const RibbonCustomizeManager *manager);

    // The quick access bar's commands from its customization object, those
    // with an identifier, separators as null entries.
    void copyQuickAccessBar();
    // A group's own actions, replaced by those of its tool bar controls.
    void collectGroupActions(RibbonGroup *group);

    RibbonCustomizeManager *m_manager;
    bool m_editMode = false;
    RibbonBar *m_ribbonBar = nullptr;
    RibbonBarCustomizeEngine *m_engine = nullptr;
    QString m_errorString;
};

} // namespace Kavrin
