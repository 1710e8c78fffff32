#include "Gallery.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace VhGallery {

namespace {

struct Area
{
    int order;
    const char *name;
    AreaFunction paint;
};

std::vector<Area> &areas()
{
    static std::vector<Area> list;
    return list;
}

} // namespace

int registerArea(int order, const char *name, AreaFunction paint)
{
    areas().push_back({ order, name, paint });
    return int(areas().size());
}

void runAreas(Gallery &gallery)
{
    // Registration order follows the link order; the run order must not.
    std::vector<Area> list = areas();
    std::sort(list.begin(), list.end(), [](const Area &a, const Area &b) {
        return a.order != b.order ? a.order < b.order : qstrcmp(a.name, b.name) < 0;
    });
    for (const Area &area : list)
        area.paint(gallery);
}

bool Gallery::grab(const QString &area, const QString &what, const QString &state, QWidget *widget)
{
    if (!widget->isVisible())
        widget->show();
    QCoreApplication::processEvents();
    QImage image(widget->size() * widget->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(widget->devicePixelRatioF());
    image.fill(Qt::transparent);
    widget->render(&image);
    return save(area, what, state, image);
}

} // namespace VhGallery
