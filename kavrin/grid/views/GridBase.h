#pragma once

#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridStyleSheetProperties.h"
#include "kavrin/widgets/AbstractScrollArea.h"

#include <QFlags>
#include <QList>

#include <functional>

class QIODevice;
class QStyleOptionFrame;

namespace Kavrin {

class GridModelController;
class GridThemeManager;
class GridViewBase;
class GridViewInterface;
class GridViewport;
class IXmlStreamReader;
class IXmlStreamWriter;

// The grid widget: a scroll area whose viewport shows the primitive tree of
// one root view. It routes keyboard, focus, wheel, palette, font and style
// events to the view, ties scrolling and zoom to it, saves and loads the
// grid layout, and offers the translation every grid text goes through.
class GridBase : public AbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(Kavrin::GridViewBase *rootView READ rootView)
    KVR_GRID_STYLE_SHEET_PROPERTIES(m_styleSheetInfo)
    Q_MOC_INCLUDE("kavrin/grid/views/GridViewBase.h")
public:
    enum SaveOptionFlag {
        SaveAutoFormatting = 0x01,
        SaveFilter = 0x04,
        SaveFilterHistory = 0x08,
        SaveFindPanel = 0x10,
        SaveSummary = 0x20,
        SaveGroupRows = 0x40,
    };
    Q_DECLARE_FLAGS(SaveOptionFlags, SaveOptionFlag)

    explicit GridBase(QWidget *parent = nullptr);
    ~GridBase() override;

    GridViewBase *rootView() const;
    GridViewport *gridViewport() const { return m_viewport; }
    int viewType() const { return m_viewType; }

    GridHitInfo hitInfo(const QPoint &point) const;
    QList<GridHitInfo> hitInfoAll() const;

    // Flags 0 write nothing and answer true; a file is then not even opened.
    bool saveLayoutToFile(const QString &fileName, SaveOptionFlags flags);
    bool saveLayoutToDevice(QIODevice *device, SaveOptionFlags flags);
    bool saveLayoutToXML(IXmlStreamWriter *writer, SaveOptionFlags flags);
    bool loadLayoutFromFile(const QString &fileName);
    bool loadLayoutFromDevice(QIODevice *device);
    bool loadLayoutFromXML(IXmlStreamReader *reader);

    static GridThemeManager *themeManager();
    // Installs the grid's translation for the user's languages (empty name) or
    // for one file; nothing in the grid calls it.
    static bool loadTranslation(const QString &fileName = QString());
    static QString tr_compatible(const char *sourceText, const char *disambiguation = nullptr);

    double scaleFactor() const override;
    bool setScaleFactor(double factor) override;
    QSize sizeHint() const override;

    // Where, in the viewport, the panels above the column headers end and
    // the rows begin: the vertical bar starts beside the rows, and its
    // place above them continues the panels' and the headers' ground.
    void setRowsBarInset(int panelsBottom, int rowsTop);
    int rowsBarTop() const;

protected:
    virtual void paletteChanged();
    virtual void fontChanged();
    virtual void styleChanged();
    virtual GridModelController *createController(GridViewInterface *view) const;

    void setRootView(GridViewBase *view);
    void setViewType(int type) { m_viewType = type; }
    // The one way the grid widgets change their view type: nothing for the
    // same type, else the old view goes before the new one is made.
    void switchViewType(int type, const std::function<GridViewBase *(int)> &create);

    bool event(QEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridViewBase;
    Q_DISABLE_COPY_MOVE(GridBase)
    GridStyleSheetInfo m_styleSheetInfo;
    GridViewport *m_viewport = nullptr;
    int m_viewType = 0;
    // Set while a key or focus event is handed to the viewport: one the
    // viewport ignores comes back here on its way up, and travels on.
    bool m_forwardingToViewport = false;
    QWidget *m_rowsBarSpacer = nullptr;
};

// The grid component's version.
const char *getGridVersion();

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::GridBase::SaveOptionFlags)
