#pragma once

#include "design/import/xd/XdTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace StudioTest {

// An Adobe XD file with one artboard "Phone" (375 x 812, white) holding the
// given shape nodes; returns its path in the folder.
inline QString writeBoardXd(const QTemporaryDir &dir, const QString &name, const QJsonArray &nodes)
{
    using namespace XdTest;
    const QString artboardId = QStringLiteral("aaaaaaaa-0000-4000-8000-00000000000a");
    Archive zip;
    const QJsonObject phone{{"name", "Phone"}, {"width", 375}, {"height", 812}, {"x", 0}, {"y", 0}};
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"),
            libraryDocument(QJsonArray{}, {}, {}, QJsonObject{{artboardId, phone}}));
    zip.add(QStringLiteral("artwork/artboard-phone/graphics/graphicContent.agc"),
            artworkDocument(artboardId, nodes, solidStyle(255, 255, 255)));
    return zip.write(dir, name);
}

} // namespace StudioTest
