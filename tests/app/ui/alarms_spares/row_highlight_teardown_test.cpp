#include "ui/alarms_spares/row_highlight_delegate.h"
#include "ui/alarms_spares/spares_table_view.h"

#include <QAbstractItemDelegate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The row highlight watches its view's viewport, which outlives the view's own parts while the view is
// destroyed: the viewport's events then reach the highlight while the view is a bare widget. They must
// not be handed on to the view (the base delegate's editor handling would, asking the view to commit
// and close the viewport as if it were an editor). A sanitizer build also catches any call on the view
// made at that moment.

namespace {

struct ViewKind {
    const char* name;
    std::function<QTableView*()> make;
};

void PrintTo(const ViewKind& kind, std::ostream* out)
{
    *out << kind.name;
}

QTableView* plainTableWithHighlight()
{
    auto* view = new QTableView;
    auto* model = new QStandardItemModel(3, 2, view);
    for (int row = 0; row < 3; ++row)
        model->setItem(row, 0, new QStandardItem(QString("Part %1").arg(row)));
    view->setModel(model);
    RowHighlightDelegate::install(view);
    return view;
}

QTableView* sparesTable()
{
    auto* view = new SparesTableView(SparesTableView::stockHeaders());
    std::vector<InventoryPartExcelDataModel> lines(3);
    for (auto& line : lines)
        line.partName = "Evaporator fan motor";
    view->setStock(SharedRows<InventoryPartExcelDataModel>(std::move(lines)));
    return view;
}

struct ViewportEvent {
    const char* name;
    std::function<std::unique_ptr<QEvent>()> make;
};

const std::vector<ViewportEvent>& viewportEvents()
{
    static const std::vector<ViewportEvent> events {
        { "pointer leaving", [] { return std::make_unique<QEvent>(QEvent::Leave); } },
        { "focus leaving",
            [] { return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::OtherFocusReason); } },
        { "Escape", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); } },
        { "Tab", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier); } },
        { "hiding", [] { return std::make_unique<QEvent>(QEvent::Hide); } },
    };
    return events;
}

class RowHighlightTeardown : public ::testing::TestWithParam<ViewKind> { };

TEST_P(RowHighlightTeardown, theViewportsEventsWhileTheViewIsDestroyedReachNothingOfTheView)
{
    QWidget window;
    window.resize(600, 300);
    QTableView* view = GetParam().make();
    view->setParent(&window);
    view->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A row under the pointer, so that the pointer leaving has a highlight to take away.
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());

    QAbstractItemDelegate* delegate = view->itemDelegate();
    ASSERT_NE(qobject_cast<RowHighlightDelegate*>(delegate), nullptr);
    QWidget* viewport = view->viewport();
    std::vector<std::string> handedOn;
    QObject::connect(delegate, &QAbstractItemDelegate::commitData, [&](QWidget*) { handedOn.push_back("commitData"); });
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor,
        [&](QWidget*, QAbstractItemDelegate::EndEditHint) { handedOn.push_back("closeEditor"); });

    // The view announces its end once its own parts are gone and before its children go.
    std::vector<std::string> delivered;
    QObject::connect(view, &QObject::destroyed, [&] {
        for (const ViewportEvent& kind : viewportEvents()) {
            const size_t before = handedOn.size();
            std::unique_ptr<QEvent> event = kind.make();
            QCoreApplication::sendEvent(viewport, event.get());
            delivered.push_back(kind.name);
            for (size_t i = before; i < handedOn.size(); ++i)
                ADD_FAILURE() << kind.name << " was handed on to the view as " << handedOn[i];
        }
    });
    delete view;

    EXPECT_EQ(delivered.size(), viewportEvents().size()) << "the events reached the viewport mid-destruction";
}

INSTANTIATE_TEST_SUITE_P(Views, RowHighlightTeardown,
    ::testing::Values(ViewKind { "sparesTable", sparesTable }, ViewKind { "plainTable", plainTableWithHighlight }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
