// Data of a fresh simulator, the set that tests, trainers and the README rely on.
//
// Always (both seeds):
//   fiscal data operators, in GetOFDList order:
//     "76A41602F148468EA85FA0ECBA8B4BBB"  АО «Казахтелеком»   serial prefix KZT01 (the one with software VPN)
//     "3C1F0E7A9B2D4E6F8A1B2C3D4E5F6A7B"  АО «Транстелеком»   serial prefix TTC02
//     "9E8D7C6B5A4F4E3D2C1B0A9988776655"  ТОО «ОФД Плюс»      serial prefix OFP03
//   operator 1  "Ахметов Серик Маратович"        administrator (role 1)   PIN "6183"  bindings []
// Demo seed only (--seed demo, the default):
//   operator 2  "Жумабаева Айгерим Нурлановна"   senior cashier (role 2)  PIN "2741"  bindings [1, 2]
//   operator 3  "Ким Виктор Сергеевич"           cashier (role 3)         PIN "5096"  bindings [1]
//   cash box id 1  ofd_id 100101  token 58214093  Казахтелеком  "Касса 1 — торговый зал"  registered;
//                  shift 14 open with a deposit of 20000.00, four receipts (three sales and a returned sale,
//                  cash, card and mobile payments, VAT 12 % on positions, a position discount) and a withdrawal
//                  of 5000.00, made by operator 2
//   cash box id 2  ofd_id 100102  token 73650218  Транстелеком  "Касса 2 — склад"  registered; shift closed,
//                  next shift 4, 15000.00 in the drawer
//   cash box id 3  ofd_id 100103  token 19283746  ОФД Плюс      no name, no registration data (no reg_info)
//   cash box id 4  ofd_id 100104  token 46571209  Казахтелеком  "Касса 4 — у входа"  registered, blocked by the
//                  fiscal data operator (is_blocked, blocked_info); shift 27 closed; takes no fiscal operation
//   cash box id 5  ofd_id 100105  token 88124650  Транстелеком  "Касса 5 — выездная торговля"  registered, offline
//                  for three hours (is_offline, offline_start_date) with three unsent cash receipts of 3500.00
//                  made by operator 1 in its open shift 9 (offline_ticket_number 3)
// The empty seed (--seed empty) has no cash boxes and no operator but the administrator.
#include "simulator/seed.h"

namespace vantorix::sim {

namespace {

const Ofd kOfds[] = {
    {"76A41602F148468EA85FA0ECBA8B4BBB", "АО «Казахтелеком»", "ofd1.kz.local", 7777, "KZT01",
     "https://consumer.ofd1.kz.local"},
    {"3C1F0E7A9B2D4E6F8A1B2C3D4E5F6A7B", "АО «Транстелеком»", "ofd2.kz.local", 7001, "TTC02",
     "https://check.ofd2.kz.local"},
    {"9E8D7C6B5A4F4E3D2C1B0A9988776655", "ТОО «ОФД Плюс»", "ofd3.kz.local", 7101, "OFP03",
     "https://receipt.ofd3.kz.local"},
};

std::string serialMadeOn(const std::string& prefix, const QDateTime& made) {
    return prefix + std::to_string(QDateTime(QDate(2021, 1, 1), QTime(0, 0)).msecsTo(made));
}

Json settings(const std::string& advertising, bool vpn) {
    return {{"use_software_vpn", vpn},
            {"auto_withdraw_money", false},
            {"vat_certificate", {{"series", "60001"}, {"number", "1234567"}, {"is_printable", true}}},
            {"custom_data", advertising.empty() ? Json() : Json{{"AdvertisingText", advertising}}},
            {"printer", {{"id", 1}, {"name", "XP-80C"}, {"type", 2}}},
            {"bindings", Json::array()}};
}

Json position(const std::string& name, const std::string& section, double quantity, double price,
              const std::string& unit, int vatPercent, double discount = 0) {
    Json taxes = Json::array();
    if (vatPercent >= 0)
        taxes.push_back({{"taxation_type", 101}, {"percent", vatPercent}, {"sum", 0}, {"is_in_total_sum", true}});
    const double sum = quantity * price;
    return {{"type", 1},
            {"commodity",
             {{"name", name},
              {"section_code", section},
              {"quantity", quantity},
              {"price", price},
              {"sum", sum},
              {"taxes", taxes},
              {"measure_unit_code", unit}}},
            {"markup", {{"name", ""}, {"sum", 0}}},
            {"discount", {{"name", discount > 0 ? "Скидка на позицию " + name : ""}, {"sum", discount}}}};
}

Json payment(int type, double sum) {
    Json j = Json::object();
    j["type"] = type;
    j["sum"] = sum;
    return j;
}

Json receipt(int operation, Json items, double total, Json payments) {
    return {{"kkm_ofd_id", 100101},      {"operation", operation},
            {"items", std::move(items)}, {"payments", std::move(payments)},
            {"taxes", Json::array()},    {"amounts", {{"total", total}}}};
}

std::vector<Operator> demoOperators() {
    Operator admin;
    admin.name = "Ахметов Серик Маратович";
    admin.accessPin = "6183";
    admin.role = kRoleAdministrator;
    Operator senior;
    senior.name = "Жумабаева Айгерим Нурлановна";
    senior.accessPin = "2741";
    senior.role = kRoleSeniorCashier;
    senior.bindings = {1, 2};
    Operator cashier;
    cashier.name = "Ким Виктор Сергеевич";
    cashier.accessPin = "5096";
    cashier.role = kRoleCashier;
    cashier.bindings = {1};
    return {admin, senior, cashier};
}

} // namespace

std::span<const Operator> seededOperators(SeedKind kind) {
    static const std::vector<Operator> operators = demoOperators();
    return std::span(operators).first(kind == SeedKind::Demo ? operators.size() : 1);
}

void seed(Service& service, Database& db, SeedKind kind) {
    Store& store = service.store();
    const QDateTime now = QDateTime::currentDateTime();
    {
        Transaction tx(db);
        int position = 0;
        for (const auto& ofd : kOfds)
            store.insertOfd(ofd, position++);
        for (const Operator& op : seededOperators(kind))
            store.insertOperator(op);
        if (kind == SeedKind::Demo) {
            CashBox hall;
            hall.ofdId = 100101;
            hall.ofdToken = 58214093;
            hall.ofdUid = kOfds[0].uid;
            hall.localName = "Касса 1 — торговый зал";
            hall.vendorId = serialMadeOn("KZT01", QDateTime(QDate(2023, 3, 15), QTime(10, 30)));
            hall.regInfo = registration("600300123456", hall.vendorId, hall.ofdId, "Магазин «Береке» №1",
                                        "г. Алматы, пр. Абая, 150");
            hall.settings = settings("Спасибо за покупку! Ждём вас снова.", true);
            hall.frShiftNumber = 14;
            hall.shiftCloseDate = dateTimeText(now.addDays(-1));
            hall.shiftOpenDate = dateTimeText(now.addDays(-1).addSecs(-9 * 3600));
            hall.nonNullable = {15230000, 450000, 284512050, 3124000};
            hall.startNonNullable = hall.nonNullable;
            hall.printedDocumentNumber = 1204;
            store.insertCashBox(hall);

            CashBox store2;
            store2.ofdId = 100102;
            store2.ofdToken = 73650218;
            store2.ofdUid = kOfds[1].uid;
            store2.localName = "Касса 2 — склад";
            store2.vendorId = serialMadeOn("TTC02", QDateTime(QDate(2024, 6, 3), QTime(14, 5)));
            store2.regInfo = registration("600300654321", store2.vendorId, store2.ofdId, "Склад «Береке»",
                                          "г. Алматы, ул. Рыскулова, 72/1");
            store2.settings = settings("", false);
            store2.frShiftNumber = 4;
            store2.shiftOpenDate = dateTimeText(now.addDays(-2));
            store2.shiftCloseDate = dateTimeText(now.addDays(-2).addSecs(8 * 3600));
            store2.cash = 1500000;
            store2.nonNullable = {0, 0, 41250000, 210000};
            store2.startNonNullable = {0, 0, 39800000, 210000};
            store2.printedDocumentNumber = 311;
            store.insertCashBox(store2);

            CashBox fresh;
            fresh.ofdId = 100103;
            fresh.ofdToken = 19283746;
            fresh.ofdUid = kOfds[2].uid;
            fresh.vendorId = serialMadeOn("OFP03", QDateTime(QDate(2025, 11, 20), QTime(9, 0)));
            fresh.settings = settings("", false);
            store.insertCashBox(fresh);

            CashBox blocked;
            blocked.ofdId = 100104;
            blocked.ofdToken = 46571209;
            blocked.ofdUid = kOfds[0].uid;
            blocked.localName = "Касса 4 — у входа";
            blocked.vendorId = serialMadeOn("KZT01", QDateTime(QDate(2022, 9, 1), QTime(8, 15)));
            blocked.regInfo = registration("600300777001", blocked.vendorId, blocked.ofdId, "Магазин «Береке» №1",
                                           "г. Алматы, пр. Абая, 150");
            blocked.settings = settings("", false);
            blocked.frShiftNumber = 27;
            blocked.shiftOpenDate = dateTimeText(now.addDays(-5));
            blocked.shiftCloseDate = dateTimeText(now.addDays(-5).addSecs(10 * 3600));
            blocked.nonNullable = {0, 0, 96400000, 120000};
            blocked.startNonNullable = blocked.nonNullable;
            blocked.printedDocumentNumber = 2310;
            blocked.isBlocked = true;
            blocked.blockedInfo = "ОФД: не передано 34 документа за 72 часа";
            store.insertCashBox(blocked);

            CashBox field;
            field.ofdId = 100105;
            field.ofdToken = 88124650;
            field.ofdUid = kOfds[1].uid;
            field.localName = "Касса 5 — выездная торговля";
            field.vendorId = serialMadeOn("TTC02", QDateTime(QDate(2024, 2, 12), QTime(16, 40)));
            field.regInfo = registration("600300777002", field.vendorId, field.ofdId, "Ярмарка «Береке»",
                                         "г. Алматы, ул. Жандосова, 1");
            field.settings = settings("", false);
            field.frShiftNumber = 9;
            field.shiftOpenDate = dateTimeText(now.addDays(-3));
            field.shiftCloseDate = dateTimeText(now.addDays(-3).addSecs(7 * 3600));
            field.nonNullable = {0, 0, 5125000, 0};
            field.startNonNullable = field.nonNullable;
            field.printedDocumentNumber = 96;
            field.isOffline = true;
            field.offlineStartDate = dateTimeText(now.addSecs(-3 * 3600));
            store.insertCashBox(field);
        }
        tx.commit();
    }
    if (kind != SeedKind::Demo)
        return;
    // The open shift of cash box 1 is made of real operations, so its totals are those of its documents.
    const Operator senior = *store.operatorById(2);
    service.moneyPlacement(senior, {{"kkm_ofd_id", 100101}, {"operation", 0}, {"sum", 20000}});
    // Arrays are spelt out: a braced list of one JSON value is that value itself to some compilers and a
    // one-element array to others.
    service.tradeOperation(senior, receipt(2,
                                           Json::array({position("Молоко 3,2% 1 л", "1", 2, 520, "796", 12),
                                                        position("Хлеб пшеничный", "1", 1, 180, "796", 12)}),
                                           1220, Json::array({payment(0, 2000)})));
    service.tradeOperation(senior,
                           receipt(2, Json::array({position("Кофе зерновой 1 кг", "2", 1, 8900, "796", 12, 400)}), 8500,
                                   Json::array({payment(1, 8500)})));
    service.tradeOperation(senior, receipt(2, Json::array({position("Сахар-песок", "1", 2.5, 460, "116", 0)}), 1150,
                                           Json::array({payment(4, 1150)})));
    service.tradeOperation(senior, receipt(3, Json::array({position("Молоко 3,2% 1 л", "1", 1, 520, "796", 12)}), 520,
                                           Json::array({payment(0, 520)})));
    service.moneyPlacement(senior, {{"kkm_ofd_id", 100101}, {"operation", 1}, {"sum", 5000}});
    // Cash box 5 lost its connection three hours ago; the receipts made since wait to be sent.
    const Operator admin = *store.operatorById(1);
    for (int i = 0; i < 3; ++i) {
        Json fair = receipt(2, Json::array({position("Мёд горный 0,5 кг", "1", 1, 3500, "796", 0)}), 3500,
                            Json::array({payment(0, 3500)}));
        fair["kkm_ofd_id"] = 100105;
        service.tradeOperation(admin, fair);
    }
}

} // namespace vantorix::sim
