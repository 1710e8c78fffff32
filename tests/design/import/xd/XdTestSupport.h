/*
 * Builds importer fixtures in memory and writes them out as a real zip. The JSON helpers nest into
 * one another: node builders make shapes and groups, artworkDocument() and libraryDocument() wrap
 * them into a whole entry, and an Archive queues the entries until write() puts them in a
 * temporary directory the caller owns. After an import, the tree helpers walk the resulting
 * objects and return raw pointers taken with data(), so the tree has to stay alive while a test
 * uses them.
 */
#pragma once

// Builds small .xd archives for the importer tests: a zip of JSON scene
// entries and resource blobs, written in the order the entries were added.

#include "design/format/IStyleReaderProgress.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QtGui/private/qzipwriter_p.h>

namespace XdTest {

class Archive
{
public:
    void add(const QString &path, const QByteArray &data) { m_entries.append({path, data}); }
    void add(const QString &path, const QJsonObject &json)
    {
        // Serialised at once, so later changes to the object don't reach the queued entry.
        add(path, QJsonDocument(json).toJson(QJsonDocument::Compact));
    }
    void addDirectory(const QString &path) { m_directories.append(path); }

    // Writes the archive into dir and returns its path.
    QString write(const QTemporaryDir &dir, const QString &name = QStringLiteral("fixture.xd")) const
    {
        const QString path = dir.filePath(name);
        QZipWriter zip(path);
        zip.setCompressionPolicy(QZipWriter::AutoCompress);
        // Directories go in before the files, whatever order the two were added in relative to
        // each other.
        for (const QString &d : m_directories)
            zip.addDirectory(d);
        for (const auto &entry : m_entries)
            zip.addFile(entry.first, entry.second);
        // Closing writes the central directory, without which a reader can't list the entries, so
        // the path is returned only after it.
        zip.close();
        return path;
    }

private:
    // A list and not a map, because the order is part of the fixture and a path may be added
    // twice.
    QList<QPair<QString, QByteArray>> m_entries;
    QStringList m_directories;
};

inline QByteArray png(int width = 2, int height = 2, QRgb color = 0xff3366cc)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QJsonObject rgb(int r, int g, int b)
{
    return QJsonObject{{"mode", "RGB"}, {"value", QJsonObject{{"r", r}, {"g", g}, {"b", b}}}};
}

// The alpha sits beside "mode" and "value", not among the r, g and b components.
inline QJsonObject rgba(int r, int g, int b, double alpha)
{
    QJsonObject color = rgb(r, g, b);
    color.insert("alpha", alpha);
    return color;
}

inline QJsonObject solidStyle(int r, int g, int b)
{
    return QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(r, g, b)}}}};
}

inline QJsonObject translate(double tx, double ty)
{
    return QJsonObject{{"a", 1}, {"b", 0}, {"c", 0}, {"d", 1}, {"tx", tx}, {"ty", ty}};
}

// The rectangle itself starts at 0, 0, so only the transform can move it. An empty style or
// transform leaves its key out altogether.
inline QJsonObject rectNode(const QString &id, const QString &name, double w, double h,
                            const QJsonObject &style = {}, const QJsonObject &transform = {})
{
    QJsonObject node{{"type", "shape"},
                     {"id", id},
                     {"name", name},
                     {"shape", QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}}}};
    if (!style.isEmpty())
        node.insert("style", style);
    if (!transform.isEmpty())
        node.insert("transform", transform);
    return node;
}

// Merges key by key: ux keys the node already has survive unless the new object names them too.
inline QJsonObject withUx(QJsonObject node, const QJsonObject &ux)
{
    // value() returns copies, so the changed objects have to be inserted back from the inside out.
    QJsonObject meta = node.value("meta").toObject();
    QJsonObject merged = meta.value("ux").toObject();
    for (auto it = ux.begin(); it != ux.end(); ++it)
        merged.insert(it.key(), it.value());
    meta.insert("ux", merged);
    node.insert("meta", meta);
    return node;
}

inline QJsonObject groupNode(const QString &id, const QString &name, const QJsonArray &children,
                             const QJsonObject &ux = {})
{
    QJsonObject node{{"type", "group"}, {"id", id}, {"name", name}, {"group", QJsonObject{{"children", children}}}};
    return ux.isEmpty() ? node : withUx(node, ux);
}

// The resources graphicContent document: library elements and groups, symbols,
// clip paths, gradients and artboards.
inline QJsonObject libraryDocument(const QJsonArray &elements, const QJsonArray &groups = {},
                                   const QJsonArray &symbols = {}, const QJsonObject &artboards = {},
                                   const QJsonObject &clipPaths = {}, const QJsonObject &gradients = {})
{
    QJsonObject library{{"elements", elements}};
    // The group data is left out when empty, while symbols, clip paths, gradients and artboards
    // are written even as empty containers.
    if (!groups.isEmpty())
        library.insert("groupData", QJsonObject{{"groups", groups}});
    const QJsonObject ux{{"documentLibrary", library}, {"symbols", symbols}};
    return QJsonObject{{"resources", QJsonObject{{"meta", QJsonObject{{"ux", ux}}},
                                                 {"clipPaths", clipPaths},
                                                 {"gradients", gradients}}},
                       {"artboards", artboards}};
}

// The children and the id go inside the nested "artboard" object, but the style belongs to the
// node around it.
inline QJsonObject artworkDocument(const QString &artboardId, const QJsonArray &children,
                                   const QJsonObject &style = {})
{
    QJsonObject node{{"type", "artboard"},
                     {"artboard", QJsonObject{{"ref", artboardId}, {"children", children}}}};
    if (!style.isEmpty())
        node.insert("style", style);
    return QJsonObject{{"children", QJsonArray{node}}};
}

inline QJsonObject colorElement(const QString &id, const QString &name, const QJsonObject &color)
{
    QJsonObject element{{"type", "application/vnd.adobe.element.color+dcx"},
                        {"id", id},
                        {"representations", QJsonArray{QJsonObject{{"type", "application/vnd.adobe.xdcolor+json"},
                                                                   {"content", color}}}}};
    // Only a null name drops the key; an empty but non-null string is written as an empty name.
    if (!name.isNull())
        element.insert("name", name);
    return element;
}

class ProgressRecorder : public IStyleReaderProgress
{
public:
    void setProgress(int percent) override { values.append(percent); }
    QList<int> values;
};

// Children of an object, through the container interface, in order.
inline QList<StyleObject *> childrenOf(StyleObject *object)
{
    QList<StyleObject *> list;
    const int count = StyleObject::childCount(object);
    for (int i = 0; i < count; ++i)
        list.append(StyleObject::childAt(object, i).data());
    return list;
}

// Index 0 is the Workspace in an imported tree, so the artboards of the file start at 1.
inline StyleObject *artboardAt(StyleObjectTreeMeta &tree, int index)
{
    return StyleObject::childAt(tree.object(tree.artboards()), index).data();
}

// Searches depth first, parents before children, and returns the first match, which can be the
// root itself.
inline StyleObject *findByName(StyleObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->name() == name)
        return root;
    for (StyleObject *child : childrenOf(root)) {
        if (StyleObject *found = findByName(child, name))
            return found;
    }
    return nullptr;
}

// The root is counted too if it is of the wanted kind.
inline int countKind(StyleObject *root, int kind)
{
    if (!root)
        return 0;
    int n = root->kind() == kind ? 1 : 0;
    for (StyleObject *child : childrenOf(root))
        n += countKind(child, kind);
    return n;
}

} // namespace XdTest
