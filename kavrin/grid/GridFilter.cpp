/*
 * Holds a grid's filter: a tree of conditions against which model indexes are tested, an active
 * flag and an optional history. A new root goes through replaceCondition, which takes ownership
 * and hands this filter to the whole tree, because value conditions reach the controller through
 * it; the controller is refreshed afterwards if the filter is active. Loading builds a new tree
 * and history on the side and installs them once the XML has been read without error. Condition
 * classes found in the XML come from createCondition, which knows the two built-in kinds and
 * otherwise clones a registered prototype.
 */
#include "kavrin/grid/GridFilter.h"

#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMetaType>

#include <memory>

namespace Kavrin {

namespace {

// The process-wide registry of condition prototypes, keyed by element name.
class GridFilterConditionFactory : public QObject
{
public:
    // Created on first use with the application object as parent, so the registry and its
    // prototypes are deleted together with the application.
    static GridFilterConditionFactory *instance()
    {
        if (!s_instance)
            s_instance = new GridFilterConditionFactory;
        return s_instance;
    }
    static GridFilterConditionFactory *existing() { return s_instance; }

    ~GridFilterConditionFactory() override
    {
        qDeleteAll(prototypes);
        // Resets the pointer so that existing() returns null after the registry is gone, not a
        // dangling address.
        if (s_instance == this)
            s_instance = nullptr;
    }

    QHash<QString, GridFilterCondition *> prototypes;

private:
    GridFilterConditionFactory()
        : QObject(QCoreApplication::instance())
    {
    }
    static GridFilterConditionFactory *s_instance;
};

GridFilterConditionFactory *GridFilterConditionFactory::s_instance = nullptr;

void registerConditionTypes()
{
    // The initializer of a function-local static runs once, so repeated calls from the constructor
    // and createCondition cost nothing.
    static const bool registered = [] {
        qRegisterMetaType<GridFilterValueCondition>(GridFilterValueCondition::xml_name.toLatin1().constData());
        qRegisterMetaType<GridFilterGroupCondition>(GridFilterGroupCondition::xml_name.toLatin1().constData());
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

GridFilter::GridFilter(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
{
    registerConditionTypes();
}

GridFilter::~GridFilter()
{
    // Cleared first, so that refreshController does nothing if it is reached while the members are
    // being deleted.
    m_controller = nullptr;
    delete m_condition;
    m_condition = nullptr;
    delete m_history;
    m_history = nullptr;
}

void GridFilter::refreshController()
{
    if (m_controller)
        m_controller->refresh();
}

void GridFilter::setActive(bool active)
{
    // An unchanged flag causes neither a refresh nor a notice to the view.
    if (m_active == active)
        return;
    m_active = active;
    // The rows are refreshed before the view announces the change.
    refreshController();
    GridViewInterface *view = m_controller ? m_controller->view() : nullptr;
    if (!view)
        return;
    if (active)
        view->raiseFilterActivated();
    else
        view->raiseFilterDeactivated();
}

// Null is allowed and leaves the filter without a root.
void GridFilter::replaceCondition(GridFilterGroupCondition *condition)
{
    // Without this test, passing the current root again would delete it and then use it.
    if (condition != m_condition) {
        delete m_condition;
        m_condition = condition;
    }
    if (m_condition)
        m_condition->setFilter(this);
}

void GridFilter::setCondition(GridFilterGroupCondition *condition, bool addToHistory)
{
    replaceCondition(condition);
    // The history gets a clone, because the filter deletes its own root at the next replacement.
    if (addToHistory && m_history && m_condition)
        m_history->addCondition(static_cast<GridFilterGroupCondition *>(m_condition->clone()));
    if (m_active)
        refreshController();
}

// Does not refresh the controller, and the active flag stays as it is.
void GridFilter::clear()
{
    delete m_condition;
    m_condition = nullptr;
}

void GridFilter::reset()
{
    clear();
    // Written directly, since setActive would refresh and notify the view.
    m_active = false;
}

int GridFilter::conditionCount() const
{
    return m_condition ? m_condition->conditionCount() : 0;
}

// Does not look at the active flag, so that is up to the caller. Without a root every index
// passes.
bool GridFilter::validateIndex(const QModelIndex &index) const
{
    return m_condition ? m_condition->isTrue(index) : true;
}

// Switching the history off deletes what was recorded; switching it on twice keeps the existing
// one.
void GridFilter::setHistoryEnabled(bool enabled)
{
    if (enabled && !m_history) {
        m_history = new GridFilterHistory(this);
    } else if (!enabled && m_history) {
        delete m_history;
        m_history = nullptr;
    }
}

bool GridFilter::isUnbracketed(const GridFilterCondition *condition) const
{
    return m_unbracketed.contains(condition);
}

// The set holds addresses that are compared but never followed.
void GridFilter::setUnbracketed(const GridFilterCondition *condition, bool unbracketed)
{
    if (unbracketed)
        m_unbracketed.insert(condition);
    else
        m_unbracketed.remove(condition);
}

// Marks the condition as unbracketed while its text is built, so the outermost brackets are
// dropped: "(a OR b)" is shown as "a OR b".
QString GridFilter::getPresentation(GridFilterCondition *condition)
{
    if (!condition)
        return QLatin1Char('<') + QCoreApplication::translate("Kavrin::GridBase", "Filter is Empty")
               + QLatin1Char('>');
    const bool already = isUnbracketed(condition);
    setUnbracketed(condition, true);
    const QString text = condition->createPresentation();
    // A mark that was there before the call belongs to an outer caller and stays.
    if (!already)
        setUnbracketed(condition, false);
    return text;
}

// A name that was set wins; an empty one is filled from the root's presentation and then kept.
QString GridFilter::getName()
{
    if (m_name.isEmpty())
        m_name = getPresentation(m_condition);
    return m_name;
}

void GridFilter::addFactory(const QString &name, GridFilterCondition *prototype)
{
    // Unregistering uses existing(), so it does not create a registry just to remove a name from
    // it.
    GridFilterConditionFactory *factory =
        prototype ? GridFilterConditionFactory::instance() : GridFilterConditionFactory::existing();
    if (!factory)
        return;
    // take() gives null for an unknown name, and deleting null does nothing.
    delete factory->prototypes.take(name);
    if (prototype)
        factory->prototypes.insert(name, prototype);
}

// The caller owns the result. The built-in names are tested first and ignore case, so a prototype
// registered under one of them is not reached; registered names must match exactly.
GridFilterCondition *GridFilter::createCondition(const QString &localName)
{
    registerConditionTypes();
    if (localName.compare(GridFilterGroupCondition::xml_name, Qt::CaseInsensitive) == 0)
        return new GridFilterGroupCondition;
    if (localName.compare(GridFilterValueCondition::xml_name, Qt::CaseInsensitive) == 0)
        return new GridFilterValueCondition;
    GridFilterConditionFactory *factory = GridFilterConditionFactory::existing();
    GridFilterCondition *prototype = factory ? factory->prototypes.value(localName) : nullptr;
    return prototype ? prototype->clone() : nullptr;
}

// --- XML ------------------------------------------------------------------

bool GridFilter::saveToXML(IXmlStreamWriter *writer)
{
    writer->writeStartDocument();
    writer->writeNamespace(QString::fromLatin1(kvr_familyNamespaceUri), QStringLiteral("Kavrin"));
    if (!saveDataToXML(writer, true))
        return false;
    writer->writeEndDocument();
    return true;
}

bool GridFilter::saveDataToXML(IXmlStreamWriter *writer, bool withHistory)
{
    writer->writeStartElement(QStringLiteral("Kavrin:Filter"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (m_active)
        writer->writeAttribute(QStringLiteral("active"), QStringLiteral("true"));
    if (m_condition && !m_condition->saveToXML(writer))
        return false;
    if (withHistory && m_history)
        m_history->saveToXML(writer);
    writer->writeEndElement();
    return true;
}

bool GridFilter::saveToDevice(QIODevice *device)
{
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    return saveToXML(&writer);
}

bool GridFilter::saveToFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return saveToDevice(&file);
}

// Needs a reader that has not been advanced yet: the first token must be the start of the document
// and the first element the filter.
bool GridFilter::loadFromXML(IXmlStreamReader *reader)
{
    if (reader->readNext() != QXmlStreamReader::StartDocument)
        return false;
    if (!reader->readNextStartElement() || !gridxml::nameIs(reader, QStringLiteral("Kavrin:Filter")))
        return false;
    if (!loadDataFromXML(reader))
        return false;
    reader->readNext();
    return true;
}

// Expects the reader on the filter's start element and leaves it on the matching end element when
// it succeeds.
bool GridFilter::loadDataFromXML(IXmlStreamReader *reader)
{
    if (!gridxml::isStartOf(reader, QStringLiteral("Kavrin:Filter")))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    if (!attributes.hasAttribute(QStringLiteral("version"))
        || attributes.value(QStringLiteral("version")) != QLatin1String("1.0"))
        return false;
    const bool active = gridxml::toBool(attributes, QStringLiteral("active"));

    // Everything is read aside first, so that a refused document changes nothing.
    std::unique_ptr<GridFilterGroupCondition> root;
    std::unique_ptr<GridFilterHistory> history;
    while (reader->readNextStartElement()) {
        if (gridxml::nameIs(reader, QStringLiteral("Kavrin:GroupCondition"))) {
            auto group = std::make_unique<GridFilterGroupCondition>(this);
            if (!group->loadFromXML(reader))
                return false;
            root = std::move(group);
        } else if (gridxml::nameIs(reader, QStringLiteral("Kavrin:FilterHistory")) && m_history) {
            auto loaded = std::make_unique<GridFilterHistory>(this);
            if (!loaded->loadFromXML(reader))
                return false;
            history = std::move(loaded);
        } else {
            // Unknown elements are skipped, and so is a stored history while this filter keeps
            // none.
            reader->skipCurrentElement();
        }
    }
    // readNextStartElement returns false both at the end of the element and on an error, so the
    // two are told apart here.
    if (reader->hasError())
        return false;

    // The contents go into the existing history object, so the pointer returned by history() does
    // not change.
    if (history)
        m_history->adopt(*history);
    // Noted before release(), which sets root to null.
    const bool rootReplaced = root != nullptr;
    if (root)
        replaceCondition(root.release());
    // setActive refreshes by itself, so the second branch covers a new root under an unchanged
    // flag: active before, active in the document, one refresh. A document without a group keeps
    // the current root.
    if (m_active != active)
        setActive(active);
    else if (rootReplaced && m_active)
        refreshController();
    return true;
}

bool GridFilter::loadFromDevice(QIODevice *device)
{
    XmlStreamReader reader(device);
    return loadFromXML(&reader);
}

bool GridFilter::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadFromDevice(&file);
}

} // namespace Kavrin
