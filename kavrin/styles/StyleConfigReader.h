#pragma once

#include <QString>
#include <QXmlStreamReader>

#include "kavrin/styles/StyleConfig.h"

class QIODevice;

namespace Kavrin {

// Name tables of the configuration format. Exact, case-sensitive names;
// an unknown name gives group 0 (Active), role 17 (none) or state 10.
int kvr_colorGroupFromName(const QString &name);
int kvr_colorRoleFromName(const QString &name);
int kvr_colorStateFromName(const QString &name);

// Reads one "STYLE" 1.0 file into a StyleConfig for one theme; lives for one
// load. Configuration files may come from outside the program, so the input
// is bounded: a file larger than MaxFileSize, elements nested deeper than
// MaxDepth, entity declarations, or more than MaxWidgetClasses classes or
// MaxPixmapFiles files per pixmap id end reading with an error. What was read
// before any error stays in the configuration.
class StyleConfigReader
{
public:
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxDepth = 32;
    static constexpr int MaxWidgetClasses = 4096;
    static constexpr int MaxPixmapFiles = 256;

    StyleConfigReader(const QString &path, const QString &theme, StyleConfig *config);

    // True when the whole file was read without an XML error.
    bool read(QIODevice *device);
    QString errorString() const { return error; }

private:
    void readStyle();
    void readGlobal();
    void readWidget();
    void readPalette(StyleConfig::PaletteData &target);
    void readColors(StyleConfig::PaletteData &target);
    void readPixelMetrics(QHash<QString, StyleConfig::MetricData> &target);
    void readStyleHints(QHash<QString, int> &target);
    void readStandardPixmap();
    void readSubControl(QHash<QString, StyleConfig::PaletteData> &target);
    void readWidgetPixmaps(QHash<QString, QStringList> &target);

    void skipElement();
    bool themeListed(QStringView themes) const;
    void appendFile(QStringList &files, const QString &file);
    void raiseLimitError();
    bool finish();

    QString path;
    QString theme;
    QXmlStreamReader xml;
    StyleConfig *config;
    // Kept apart: the XML reader forgets its error when it lets go of the data.
    QString error;
};

} // namespace Kavrin
