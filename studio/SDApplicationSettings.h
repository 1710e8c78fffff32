#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class MainWindow;

// The studio's user options read by more than one window. A change is applied
// at once to every document window and then to the main window; a
// beginUpdate/endUpdate bracket defers that to the end of a batch.
class SDApplicationSettings : public QObject
{
    Q_OBJECT
public:
    explicit SDApplicationSettings(MainWindow *owner);
    ~SDApplicationSettings() override;

    bool isStatusBarVisible() const { return m_statusBar; }
    bool isExpertMode() const { return m_expertMode; }
    bool isAcrylicEnabled() const { return m_acrylic; }
    bool isGridVisible() const { return m_gridVisible; }
    double gridSize() const { return m_gridSize; }
    QColor gridColor() const { return m_gridColor; }
    QString style() const { return m_style; }
    double minimumZoom() const { return 0.03; }
    double maximumZoom() const { return 50.0; }

    void setStatusBarVisible(bool visible);
    void setExpertMode(bool expert);
    void setAcrylicEnabled(bool enabled);
    void setGridVisible(bool visible);
    void setGridSize(double size);
    void setGridColor(const QColor &color);
    // "light", "gray", "dark" and "black"; any other name reads as "gray".
    void setStyle(const QString &name);

    void beginUpdate();
    void endUpdate();
    void apply();

private:
    Q_DISABLE_COPY_MOVE(SDApplicationSettings)
    MainWindow *m_owner;
    bool m_statusBar = true;
    bool m_expertMode = false;
    bool m_acrylic = true;
    bool m_gridVisible = true;
    double m_gridSize = 1.0;
    QColor m_gridColor = Qt::gray;
    QString m_style = QStringLiteral("gray");
    int m_updateCounter = 0;
};
