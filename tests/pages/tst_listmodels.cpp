// The models behind the cash box and operator lists and the search between them and their views, without a window:
// rows in the answer's order with their two lines, the search by text or detail line, and a new answer replacing
// the rows. QAbstractItemModelTester checks the models keep Qt's model rules through every change.
#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "gui/kit/rowfilter.h"
#include "gui/pages/cashboxes/cashboxrows.h"
#include "gui/pages/operators/operatorrows.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Only a registered box gets registration data, its fns_kkm_id being "6003" followed by the OFD
// id: 100101 gives "6003100101", the number the detail line shows after "РНМ:".
std::unique_ptr<TKKMObject> cashBox(quint32 ofdId, const QString& name, const QString& serial, bool registered) {
    auto kkm = std::make_unique<TKKMObject>();
    kkm->ofd_id = ofdId;
    kkm->local_name = name;
    kkm->vendor_id = serial;
    if (registered) {
        kkm->reg_info.emplace();
        kkm->reg_info->kkm.fns_kkm_id = u"6003%1"_s.arg(ofdId);
    }
    return kkm;
}

// Reads column 0 of every row in the given role, so the same helper reads either the source model
// or the filter on top of it.
QStringList texts(const QAbstractItemModel& model, int role = Qt::DisplayRole) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(role).toString();
    return out;
}

} // namespace

class ListModelsTest : public QObject {
    Q_OBJECT

private slots:
    void cashBoxRowsAndTheirSearch() {
        vantorix::cashbox::CashBoxListModel model;
        vantorix::kit::RowFilterModel filter;
        filter.setSourceModel(&model);
        // The testers are made before any rows go in, so they watch every reset and row change
        // that follows and fail the running test on a broken model rule.
        QAbstractItemModelTester checkModel(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester checkFilter(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);

        std::vector<std::unique_ptr<TKKMObject>> boxes;
        boxes.push_back(cashBox(100101, u"Касса 1 — торговый зал"_s, u"SN-1"_s, true));
        boxes.push_back(cashBox(100103, QString(), u"SN-3"_s, false)); // listed by serial, no detail line
        boxes.push_back(cashBox(100102, u"Касса 2 — склад"_s, u"SN-2"_s, true));
        model.setCashBoxes(std::move(boxes));

        // Rows keep the order they were given in, not the OFD-id order (100103 stays before
        // 100102), and a box without a name is shown by its serial.
        QCOMPARE(texts(model), (QStringList{u"Касса 1 — торговый зал"_s, u"SN-3"_s, u"Касса 2 — склад"_s}));
        QCOMPARE(model.index(0, 0).data(vantorix::kit::DetailRole).toString(), u"ID:100101 РНМ:6003100101"_s);
        QVERIFY(!model.index(1, 0).data(vantorix::kit::DetailRole).isValid());
        QCOMPARE(model.cashBox(2)->ofd_id, 100102u);
        // A row past the end yields no cash box rather than a stale one.
        QVERIFY(!model.cashBox(3));

        // The needles cover a case-insensitive match ("СКЛАД" against "склад", "sn-3" against
        // "SN-3"), a match found only in the detail line, no match, and an empty needle that lets
        // every row through.
        const struct {
            QString needle;
            QStringList rows;
        } cases[] = {
            {u"СКЛАД"_s, {u"Касса 2 — склад"_s}},
            {u"рнм:6003100101"_s, {u"Касса 1 — торговый зал"_s}}, // in the detail line only
            {u"sn-3"_s, {u"SN-3"_s}},
            {u"нет такой"_s, {}},
            {QString(), {u"Касса 1 — торговый зал"_s, u"SN-3"_s, u"Касса 2 — склад"_s}},
        };
        for (const auto& c : cases) {
            filter.setNeedle(c.needle);
            QCOMPARE(texts(filter), c.rows);
        }

        // A new answer replaces the rows; the search stays.
        filter.setNeedle(u"касса"_s);
        std::vector<std::unique_ptr<TKKMObject>> again;
        again.push_back(cashBox(100104, u"Касса 4 — у входа"_s, u"SN-4"_s, true));
        // The needle "касса" stays set across the replacement, so the filter shows only the new
        // row; after an empty list it shows nothing.
        model.setCashBoxes(std::move(again));
        QCOMPARE(texts(filter), QStringList{u"Касса 4 — у входа"_s});
        model.setCashBoxes({});
        QCOMPARE(filter.rowCount(), 0);
    }

    void operatorRowsKeepTheirRecordAsText() {
        vantorix::operators::OperatorListModel model;
        vantorix::kit::RowFilterModel filter;
        filter.setSourceModel(&model);
        QAbstractItemModelTester checkModel(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        TKKMOperator senior;
        senior.id = 2;
        senior.name = u"Айгерим Садыкова"_s;
        senior.role = lrSeniorCashier;
        senior.access_pin = u"2741"_s;
        senior.bindings = {1, 2};
        TKKMOperator nobody;
        nobody.id = 9;
        nobody.name = u"Без роли"_s;
        model.setOperators({senior, nobody});

        QCOMPARE(texts(model), (QStringList{senior.name, nobody.name}));
        // The detail line is "Код:" with the id, a middle dot and the role caption; an operator
        // with no role ends at the dot.
        QCOMPARE(texts(model, vantorix::kit::DetailRole),
                 (QStringList{u"Код:2\u00B7Старший кассир"_s, u"Код:9\u00B7"_s}));
        // The tag role holds the whole record as JSON, compared byte for byte with what the JSON
        // writer produces in universal time.
        const QString stored = model.index(0, 0).data(vantorix::operators::TagStringRole).toString();
        QCOMPARE(stored.toUtf8(), vantorix::json::write(senior, {.universalTime = true}));

        // Both searches hit only the detail line: "код:9" matches "Код:9", and "КАССИР" matches
        // the senior's role caption but not the roleless operator.
        filter.setNeedle(u"код:9"_s);
        QCOMPARE(texts(filter), QStringList{nobody.name});
        filter.setNeedle(u"КАССИР"_s);
        QCOMPARE(texts(filter), QStringList{senior.name});
    }
};

QTEST_MAIN(ListModelsTest)
#include "tst_listmodels.moc"
