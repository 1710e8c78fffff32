#pragma once

#include "design/model/StyleArtboard.h"
#include "design/model/StyleArtboards.h"
#include "design/model/StyleComponents.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectMetainfo.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleRoot.h"
#include "design/model/StyleText.h"

#include <QList>
#include <QString>
#include <QUuid>

class StyleComponentMeta;
class StyleComponentStateMeta;
class StyleObjectTreeMeta;

// Identity of an object of a meta tree. An object the uuid index refused
// keeps a null uuid and is never attached, so it reports nothing.
template<class Plain>
class StyleObjectMetaIdentity : public Plain
{
public:
    explicit StyleObjectMetaIdentity(StyleObjectTree *tree) : Plain(tree) {}

    const QUuid &uuid() const override { return m_uuid; }
    void attach() override
    {
        if (!m_uuid.isNull())
            Plain::attach();
    }

    // The plain class's copy, without the meta data: what synchronisation
    // copies onto a target whose identity must stay.
    void copyPlainFrom(const StyleObject &source, quint64 mask) { Plain::copyFrom(source, mask); }

private:
    friend class StyleObjectTreeMeta;
    QUuid m_uuid;
};

// A meta shape (or link) with its metainfo record. The record travels with
// copyFrom between meta objects of the same kind and takes part in equals.
template<class Plain>
class StyleObjectMetaShape : public StyleObjectMetaIdentity<Plain>
{
public:
    explicit StyleObjectMetaShape(StyleObjectTree *tree) : StyleObjectMetaIdentity<Plain>(tree) {}

    void copyFrom(const StyleObject &source, quint64 mask) override
    {
        Plain::copyFrom(source, mask);
        if (const StyleObjectMetaShape *other = sameKindMeta(source)) {
            m_metainfo.mod = other->m_metainfo.mod;
            m_metainfo.ForExport = other->m_metainfo.ForExport;
        }
    }
    bool equals(const StyleObject &other) const override
    {
        if (!Plain::equals(other))
            return false;
        const StyleObjectMetaShape *meta = sameKindMeta(other);
        return meta && meta->m_metainfo.mod == m_metainfo.mod && meta->m_metainfo.ForExport == m_metainfo.ForExport;
    }

    StyleObjectMetainfo &metainfo() { return m_metainfo; }
    const StyleObjectMetainfo &metainfo() const { return m_metainfo; }

private:
    const StyleObjectMetaShape *sameKindMeta(const StyleObject &other) const
    {
        // A meta tree builds this very class for every object of this kind.
        if (other.kind() != this->kind() || !other.isInMetaTree())
            return nullptr;
        return static_cast<const StyleObjectMetaShape *>(&other);
    }

    StyleObjectMetainfo m_metainfo;
};

#define VH_DECLARE_META_CLASS(Meta, Base)                                                                    \
    class Meta : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        explicit Meta(StyleObjectTree *tree) : Base(tree) {}                                                 \
        ~Meta() override;                                                                                    \
    };

VH_DECLARE_META_CLASS(StyleRootMeta, StyleObjectMetaIdentity<StyleRoot>)
VH_DECLARE_META_CLASS(StyleComponentsMeta, StyleObjectMetaIdentity<StyleComponents>)
VH_DECLARE_META_CLASS(StyleArtboardsMeta, StyleObjectMetaIdentity<StyleArtboards>)
VH_DECLARE_META_CLASS(StyleRectMeta, StyleObjectMetaShape<StyleRect>)
VH_DECLARE_META_CLASS(StyleLineMeta, StyleObjectMetaShape<StyleLine>)
VH_DECLARE_META_CLASS(StyleEllipseMeta, StyleObjectMetaShape<StyleEllipse>)
VH_DECLARE_META_CLASS(StylePolygonMeta, StyleObjectMetaShape<StylePolygon>)
VH_DECLARE_META_CLASS(StylePathMeta, StyleObjectMetaShape<StylePath>)
VH_DECLARE_META_CLASS(StyleTextMeta, StyleObjectMetaShape<StyleText>)
VH_DECLARE_META_CLASS(StyleGroupMeta, StyleObjectMetaShape<StyleGroup>)
VH_DECLARE_META_CLASS(StyleCompoundMeta, StyleObjectMetaShape<StyleCompound>)
VH_DECLARE_META_CLASS(StyleGridMeta, StyleObjectMetaShape<StyleGrid>)
VH_DECLARE_META_CLASS(StyleMaskMeta, StyleObjectMetaShape<StyleMask>)

#undef VH_DECLARE_META_CLASS

class StyleObjectLinkMeta : public StyleObjectMetaShape<StyleObjectLink>
{
public:
    explicit StyleObjectLinkMeta(StyleObjectTree *tree) : StyleObjectMetaShape<StyleObjectLink>(tree) {}
    ~StyleObjectLinkMeta() override;

    // A link of a meta tree, else null.
    static StyleObjectLinkMeta *cast(StyleObject *object);
    static const StyleObjectLinkMeta *cast(const StyleObject *object);
};

class StyleArtboardMeta : public StyleObjectMetaShape<StyleArtboard>
{
public:
    explicit StyleArtboardMeta(StyleObjectTree *tree) : StyleObjectMetaShape<StyleArtboard>(tree) {}
    ~StyleArtboardMeta() override;

    // An artboard of a meta tree, else null.
    static StyleArtboardMeta *cast(StyleObject *object);
    static const StyleArtboardMeta *cast(const StyleObject *object);
};

// Display name of an object's kind ("Rect", "State", ...); a link of a meta
// tree answers its target's name. Empty for null.
QString objectKindName(StyleObject *object);
// The stored uuid of kinds 1 to 4 and 6 to 18; null otherwise.
QUuid objectUuid(StyleObject *object);
// A component's id; a shared null uuid for anything else.
const QUuid &componentId(StyleObject *object);
// The metainfo record of a meta object of kind 4 or 6 to 18; null otherwise.
StyleObjectMetainfo *objectMetainfo(StyleObject *object);
// Stores a record silently: a component takes the whole record (links
// included), a state mod, ForExport and its state id, others mod and ForExport.
void setObjectMetainfo(StyleObject *object, const StyleObjectMetainfo &record);
// Plain-class copy of the properties in mask, keeping the target's ids,
// uuid and metainfo. Kinds without such a copy (artboards, links,
// containers) copy nothing.
void copyPlainProperties(StyleObject *target, const StyleObject &source, quint64 mask);

// A meta component (kind 7 in a meta tree), else null.
StyleComponentMeta *metaComponentCast(StyleObject *object);
// A meta component state (kind 6 in a meta tree), else null.
StyleComponentStateMeta *metaStateCast(StyleObject *object);

// The nearest meta component strictly above object.
StyleComponentMeta *parentComponent(StyleObject *object);
// The outermost meta component on the chain from object (included) up to
// stop (included), or to the root when stop is null.
StyleComponentMeta *outermostComponent(StyleObject *object, StyleObject *stop = nullptr);
// Every meta component strictly above object, outermost first.
QList<StyleComponentMeta *> componentChain(StyleObject *object);
// The nearest meta component state on the chain from object (included).
StyleComponentStateMeta *parentState(StyleObject *object);
// The nearest meta component above object links it to a master-side object.
bool isInheritedObject(StyleObject *object);
// Where an instance copies its states from: the corresponding nested
// instance inside the enclosing master, or else its master.
StyleComponentMeta *stateSource(StyleObject *component);
