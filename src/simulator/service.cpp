/*
 * Handles the simulated cash core's requests and its catalogue methods. handle() checks the method
 * name, body size and bearer token, then parses the body. It takes the mutex through enter(),
 * authenticates the PIN and routes the call through dispatch() to one method, wrapping the result
 * or error in an envelope. TradeOperation calls share one group transaction that closeGroup()
 * commits; any other call commits an open group first, and each receipt waits on m_groupClosed
 * before it is answered. The catalogue methods check the administrator role, open a Transaction
 * and commit it only after every check has passed.
 */
#include "simulator/service.h"

#include "base/common/version.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace vantorix::sim {

namespace {

// A function-local static, built once on first use. makeSerial counts milliseconds from this
// moment and manufactureDate adds them back, so both must use the same epoch for a serial to yield
// its own date.
const QDateTime& serialEpoch() {
    static const QDateTime epoch(QDate(2021, 1, 1), QTime(0, 0));
    return epoch;
}

// A linear search: readBindings uses it to drop repeated ids, and getKkmList uses it to test
// whether a box is bound to an operator.
bool contains(const std::vector<std::int64_t>& values, std::int64_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Throws through deny(), so a caller stops before opening any transaction when the operator is not
// an administrator.
void requireAdministrator(const Operator& who) {
    if (who.role != kRoleAdministrator)
        deny(code::kKkmInvalidBindings, "only an administrator manages cash boxes and operators");
}

// The wire shows a missing date as the zero date-time text, never as an empty string.
std::string dateOrZero(const std::string& text) {
    return text.empty() ? std::string(kZeroDateTime) : text;
}

// Keeps the first occurrence of each id in request order, so [5, 3, 5] gives [5, 3]; the duplicate
// test makes this quadratic in the count.
std::vector<std::int64_t> readBindings(const Json& request) {
    std::vector<std::int64_t> result;
    for (const auto& element : readArray(request, "bindings")) {
        // An identifier beyond the signed 64-bit range would wrap into another cash box's.
        if (!element.is_number_integer() ||
            (element.is_number_unsigned() && element.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
            throwBadMember("bindings", "an array of signed 64-bit integers");
        // The check above guarantees the value fits, so this conversion cannot wrap.
        const std::int64_t value = element.get<std::int64_t>();
        if (!contains(result, value))
            result.push_back(value);
    }
    return result;
}

// readInteger checks the range before narrowing, so a negative value or one above UINT32_MAX is
// refused rather than truncated.
std::uint32_t readUnsigned32(const Json& request, std::string_view key) {
    return std::uint32_t(readInteger(request, key, 0, UINT32_MAX));
}

} // namespace

// Needs at least one character after the five-character prefix. A prefix followed by 1000 gives
// one second after the serial epoch; digits that do not parse give an invalid QDateTime.
QDateTime manufactureDate(const std::string& vendorId) {
    if (vendorId.size() <= 5)
        return {};
    const QString tail = QString::fromStdString(vendorId.substr(5));
    bool ok = false;
    const qint64 ms = tail.toLongLong(&ok);
    return ok ? serialEpoch().addMSecs(ms) : QDateTime();
}

// Optional keys come from box.settings with a fallback when absent, so a box saved without a
// printer still shows a zeroed printer object.
Json cashBoxJson(const CashBox& box) {
    const Json& s = box.settings;
    auto setting = [&s](const char* key, Json fallback) {
        auto it = s.find(key);
        return it == s.end() ? fallback : *it;
    };
    // Four sums each, for the running non-nullable totals and their values at the start of the
    // shift.
    Json nn = Json::array(), snn = Json::array();
    for (size_t i = 0; i < 4; ++i) {
        nn.push_back(toTenge(box.nonNullable[i]));
        snn.push_back(toTenge(box.startNonNullable[i]));
    }
    const QDateTime made = manufactureDate(box.vendorId);
    Json j = Json::object();
    j["manufacture_date"] = made.isValid() ? dateTimeText(made) : std::string(kZeroDateTime);
    j["reg_info"] = box.regInfo;
    // Shown modulo 65536, so a printed document number of 65537 appears as 1.
    j["req_num"] = box.printedDocumentNumber % 65536;
    j["shift_document_number"] = box.shiftDocumentNumber;
    j["fr_shift_number"] = box.frShiftNumber;
    j["vendor_id"] = box.vendorId;
    j["is_offline"] = box.isOffline;
    j["is_blocked"] = box.isBlocked;
    j["blocked_info"] = box.blockedInfo;
    j["is_invalid_token"] = false;
    j["offline_start_date"] = dateOrZero(box.offlineStartDate);
    j["offline_end_date"] = dateOrZero(box.offlineEndDate);
    j["offline_ticket_number"] = box.offlineTicketNumber;
    j["shift_state"] = box.shiftState;
    j["shift_open_date"] = dateOrZero(box.shiftOpenDate);
    j["shift_close_date"] = dateOrZero(box.shiftCloseDate);
    j["cash_sum"] = toTenge(box.cash);
    j["revenue"] = toTenge(box.revenue);
    j["non_nullable_sums"] = nn;
    j["start_shift_non_nullable_sums"] = snn;
    j["ads_info"] = setting("ads_info", Json::array());
    j["owner_id"] = setting("owner_id", 0);
    j["local_state"] = 0;
    j["ofd_id"] = box.ofdId;
    j["ofd_token"] = box.ofdToken;
    j["ofd_uid"] = box.ofdUid;
    j["local_name"] = box.localName;
    j["use_software_vpn"] = setting("use_software_vpn", false);
    j["printer"] = setting("printer", Json{{"id", 0}, {"name", ""}, {"type", 0}});
    j["auto_withdraw_money"] = setting("auto_withdraw_money", false);
    j["vat_certificate"] = setting("vat_certificate", Json{{"series", ""}, {"number", ""}, {"is_printable", false}});
    j["custom_data"] = setting("custom_data", nullptr);
    j["bindings"] = setting("bindings", Json::array());
    j["id"] = box.id;
    return j;
}

Json operatorJson(const Operator& op) {
    Json j = Json::object();
    j["id"] = op.id;
    j["name"] = op.name;
    j["access_pin"] = op.accessPin;
    j["role"] = op.role;
    j["owner_id"] = op.ownerId;
    j["email"] = op.email;
    j["bindings"] = op.bindings;
    j["custom_data"] = op.customData;
    return j;
}

Service::Service(Database& db, std::string bearerToken, std::chrono::milliseconds firstPinLockout)
    : m_db(db), m_store(db), m_token(std::move(bearerToken)), m_pinGuard(firstPinLockout) {}

// Each percent is stored in thousandths, so 12 becomes 12000, the unit of the default member. The
// lock keeps receipts from reading a half-built list.
void Service::setVatRates(const std::vector<int>& percents) {
    std::lock_guard lock(m_mutex);
    m_vatRates.clear();
    for (int percent : percents)
        m_vatRates.push_back(std::int64_t(percent) * 1000);
}

Reply Service::handle(const std::string& client, const std::string& method, const std::string* authorization,
                      std::string_view body, const std::string* idempotencyKey) {
    static const std::vector<std::string> known = {
        "GetOperatorList", "GetKKMList",     "GetOFDList",     "GetVendorId",    "SaveKKM",  "DeleteKKM",
        "SaveOperator",    "DeleteOperator", "TradeOperation", "MoneyPlacement", "ZXReport", "GetVersionInfo"};
    auto answer = [](int status, int responseCode, Json data) {
        return Reply{status, wireText(envelope(responseCode, std::move(data)))};
    };
    try {
        // Unknown names and GetVersionInfo are answered before the token check, so neither needs
        // authorization.
        if (std::find(known.begin(), known.end(), method) == known.end())
            return answer(404, code::kMethodNotFound, Json::object());
        // Oversized bodies are refused before parsing, so a huge request costs no parse.
        if (body.size() > kMaxBodyBytes)
            return answer(400, code::kInvalidFields, Json::object());
        if (method == "GetVersionInfo") {
            Json data = Json::object();
            data["current"] = {{"versionName", std::string(kAppVersion) + "-sim"}, {"versionCode", 1}};
            return answer(200, 0, std::move(data));
        }
        // The token is compared in full whatever its content, so its length is all a wrong guess learns.
        const std::string expected = "Bearer " + m_token;
        // The header must be exactly "Bearer " followed by the token; the size test comes first so
        // std::equal never reads past the end of a shorter header.
        if (!authorization || authorization->size() != expected.size() ||
            !std::equal(expected.begin(), expected.end(), authorization->begin()))
            return answer(403, code::kInvalidToken, Json::object());
        // An empty body counts as an empty object, so methods that read no members still parse.
        const Json request = parseRequestObject(body.empty() ? std::string_view("{}") : body);

        // enter() counts this call as waiting until it holds the lock, which the group logic below
        // reads.
        std::unique_lock lock = enter();
        const bool receipt = method == "TradeOperation";
        // Receipts share a group commit; anything else first makes the open group durable, so that it never
        // answers from receipts that are not on the disk yet.
        if (!receipt && m_group)
            closeGroup();
        Reply reply;
        try {
            // Authentication runs inside the inner try, so a wrong PIN becomes an error reply. A
            // group is only opened once the PIN has been accepted.
            const Operator who = authenticate(client, request);
            if (receipt && !m_group) {
                m_db.beginGroup();
                m_group = std::make_shared<Group>();
            }
            reply = answer(200, 0, dispatch(method, request, who, idempotencyKey));
        } catch (const ServiceError& e) {
            reply = answer(e.httpStatus(), e.code(), Json::object());
        } catch (const std::exception&) {
            reply = answer(500, code::kOperationFailed, Json::object());
        }
        // The shared_ptr copy keeps the group alive after closeGroup() moves m_group out, so the
        // wait below can still read its flags.
        if (const std::shared_ptr<Group> group = m_group) {
            // Whoever finds no one else at the door commits for all; the others wait for that commit.
            if (++group->members >= kMaxGroupMembers || m_entering.load() == 0)
                closeGroup();
            // The wait releases the mutex, letting queued receipts record themselves into this
            // same group before it commits.
            m_groupClosed.wait(lock, [&group] { return group->closed; });
            // What this call saw or did may be gone: it must not be acknowledged.
            if (!group->durable && reply.status == 200)
                reply = answer(500, code::kDbError, Json::object());
        }
        return reply;
    } catch (const ServiceError& e) {
        return answer(e.httpStatus(), e.code(), Json::object());
    } catch (const std::exception&) {
        return answer(500, code::kOperationFailed, Json::object());
    }
}

// The counter rises before blocking on the mutex and falls once the lock is held, so it counts the
// callers queued for the lock.
std::unique_lock<std::mutex> Service::enter() {
    ++m_entering;
    std::unique_lock lock(m_mutex);
    --m_entering;
    return lock;
}

// Moving m_group out first means the next receipt starts a fresh group. A failed commit is logged
// and leaves durable false, which handle() turns into a 500 for the members that succeeded. closed
// is set either way, so no member waits forever.
void Service::closeGroup() {
    const std::shared_ptr<Group> group = std::move(m_group);
    try {
        m_db.commitGroup();
        group->durable = true;
    } catch (const std::exception& e) {
        std::cerr << "vantorix-core-sim: a group of " << group->members << " receipts was not committed: " << e.what()
                  << std::endl;
    }
    group->closed = true;
    m_groupClosed.notify_all();
}

// The lockout is checked before the PIN is even read, so a locked address gets the same refusal
// whether or not its PIN is right.
Operator Service::authenticate(const std::string& client, const Json& request) {
    // A locked-out address learns nothing, not even whether this PIN was the right one.
    if (!m_pinGuard.admits(client))
        deny(code::kInvalidAccessCode, "locked out after wrong PINs");
    const std::string pin = readText(request, "pin");
    // An empty PIN skips the store lookup but still counts as a failed attempt for the guard.
    auto op = pin.empty() ? std::nullopt : m_store.operatorByPin(pin);
    if (!op) {
        const auto lockout = m_pinGuard.failed(client);
        if (lockout.count() > 0)
            std::cerr << "vantorix-core-sim: " << client << ": wrong PINs, further attempts refused for "
                      << lockout.count() << " ms" << std::endl;
        deny(code::kInvalidAccessCode, "unknown PIN");
    }
    m_pinGuard.succeeded(client);
    return *op;
}

Json Service::dispatch(const std::string& method, const Json& request, const Operator& who,
                       const std::string* idempotencyKey) {
    if (method == "GetOperatorList")
        return getOperatorList(who);
    if (method == "GetKKMList")
        return getKkmList(who);
    if (method == "GetOFDList")
        return getOfdList(request);
    if (method == "GetVendorId")
        return getVendorId(who, request);
    if (method == "SaveKKM")
        return saveKkm(who, request);
    if (method == "DeleteKKM")
        return deleteKkm(who, request);
    if (method == "SaveOperator")
        return saveOperator(who, request);
    if (method == "DeleteOperator")
        return deleteOperator(who, request);
    // The key counts for the operations that change the ledger; the other methods change nothing twice.
    if (method == "TradeOperation")
        return tradeOperation(who, request, idempotencyKey);
    if (method == "MoneyPlacement")
        return moneyPlacement(who, request, idempotencyKey);
    if (method == "ZXReport")
        return zxReport(who, request, idempotencyKey);
    refuse(code::kMethodNotFound, "unknown method");
}

// The caller always comes first; the other operators are added only for an administrator.
Json Service::getOperatorList(const Operator& who) {
    Json list = Json::array();
    list.push_back(operatorJson(who));
    if (who.role == kRoleAdministrator)
        for (const auto& op : m_store.operators())
            if (op.id != who.id)
                list.push_back(operatorJson(op));
    return list;
}

// An administrator sees every box; anyone else sees only the boxes whose ids are in their
// bindings.
Json Service::getKkmList(const Operator& who) {
    Json list = Json::array();
    for (const auto& box : m_store.cashBoxes())
        if (who.role == kRoleAdministrator || contains(who.bindings, box.id))
            list.push_back(cashBoxJson(box));
    return list;
}

// stable_partition moves the operator with the requested uid to the front and keeps the rest in
// store order; an unknown uid leaves the order unchanged.
Json Service::getOfdList(const Json& request) {
    const std::string first = readText(request, "uid");
    std::vector<Ofd> ofds = m_store.ofds();
    std::stable_partition(ofds.begin(), ofds.end(), [&first](const Ofd& o) { return o.uid == first; });
    Json list = Json::array();
    for (const auto& o : ofds) {
        Json entry = Json::object();
        entry["uid"] = o.uid;
        entry["name"] = o.name;
        entry["host"] = o.host;
        entry["port"] = o.port;
        entry["vendorIdPrefix"] = o.vendorIdPrefix;
        entry["consumerAddress"] = o.consumerAddress;
        // The engine's proxy credentials never leave it.
        entry["proxy"] = {{"host", ""}, {"port", 0}, {"username", ""}, {"password", ""}};
        list.push_back(std::move(entry));
    }
    return list;
}

namespace {

// A serial number: the operator's five-character prefix, then the milliseconds since 2021-01-01 00:00 local time.
std::string makeSerial(Store& store, const Ofd& ofd, const QDateTime& now) {
    // If the last serial used 500 ms and the clock also gives 500, this serial gets 501, so
    // serials strictly increase.
    std::int64_t ms = serialEpoch().msecsTo(now);
    // Two requests in the same millisecond still get different serials.
    ms = std::max(ms, store.lastVendorMilliseconds() + 1);
    // The prefix is padded or cut to exactly five characters ("AB" becomes "AB000"), which is what
    // manufactureDate's substr(5) relies on.
    std::string prefix = ofd.vendorIdPrefix;
    prefix.resize(5, '0');
    const std::string serial = prefix + std::to_string(ms);
    // Recording the milliseconds lets the next lastVendorMilliseconds() call see them. This
    // happens inside the caller's transaction.
    store.insertVendorId(serial, ofd.uid, ms);
    return serial;
}

} // namespace

// The serial is inserted under a transaction, and its date is derived back from the serial, so the
// answer matches what cashBoxJson later shows.
Json Service::getVendorId(const Operator& who, const Json& request) {
    requireAdministrator(who);
    auto ofd = m_store.ofd(readText(request, "ofd_uid"));
    if (!ofd)
        refuse(code::kInvalidOfdUid, "unknown fiscal data operator");
    Transaction tx(m_db);
    const std::string serial = makeSerial(m_store, *ofd, QDateTime::currentDateTime());
    tx.commit();
    Json data = Json::object();
    data["vendor_id"] = serial;
    data["manufacture_date"] = dateTimeText(manufactureDate(serial));
    return data;
}

Json registration(const std::string& rnm, const std::string& serial, std::uint32_t ofdId, const std::string& posTitle,
                  const std::string& posAddress) {
    // kkm_id carries the system identifier as decimal text, and the point and terminal numbers are
    // fixed at "1".
    Json reg = Json::object();
    reg["kkm"] = {{"point_of_payment_number", "1"},
                  {"terminal_number", "1"},
                  {"fns_kkm_id", rnm},
                  {"serial_number", serial},
                  {"kkm_id", std::to_string(ofdId)}};
    reg["pos"] = {{"title", posTitle}, {"address", posAddress}};
    reg["org"] = {{"title", "ТОО «Береке Трейд»"},
                  {"address", "г. Алматы, ул. Толе би, 59, офис 12"},
                  {"inn", "180540012345"},
                  {"taxation_type", 0},
                  {"okved", "47.11"},
                  {"tenantId", 1}};
    return reg;
}

namespace {

// The members of a cash box that the configurator edits; everything else is the engine's.
void applyEditableMembers(CashBox& box, const Json& request) {
    // Edits to an existing box and the fields of a new box both pass through here, so both paths
    // validate these members the same way.
    box.localName = readText(request, "local_name");
    box.ofdToken = readUnsigned32(request, "ofd_token");
    box.settings["use_software_vpn"] = readBoolean(request, "use_software_vpn");
    box.settings["auto_withdraw_money"] = readBoolean(request, "auto_withdraw_money");
    const Json& vat = readObject(request, "vat_certificate");
    box.settings["vat_certificate"] = {{"series", readText(vat, "series")},
                                       {"number", readText(vat, "number")},
                                       {"is_printable", readBoolean(vat, "is_printable")}};
    // The block is the fiscal data operator's word; the cash box list shows it and a save carries it back, so the
    // simulator takes it from a save to let a block be set up and lifted. A save without the keys keeps it.
    if (hasMember(request, "is_blocked"))
        box.isBlocked = readBoolean(request, "is_blocked");
    if (findMember(request, "blocked_info"))
        box.blockedInfo = readText(request, "blocked_info");
    // Like the configurator's reader: only an object replaces the custom data, null clears it.
    if (const Json* custom = findMember(request, "custom_data")) {
        // A custom_data of any other type is ignored and leaves the stored value as it was.
        if (custom->is_object())
            box.settings["custom_data"] = withNumbers(*custom);
        else if (custom->is_null())
            box.settings["custom_data"] = nullptr;
    }
}

// Registration data as the fiscal data operator would hand it out for a new cash box.
Json registrationFor(std::uint32_t ofdId, const std::string& serial) {
    // "6000" followed by the id's last eight digits, zero-padded, so ofdId 123 gives 600000000123.
    // Twelve digits plus the terminator fit the 16-byte buffer.
    char rnm[16];
    std::snprintf(rnm, sizeof rnm, "6000%08u", unsigned(ofdId % 100000000u));
    return registration(rnm, serial, ofdId, "Торговая точка №" + std::to_string(ofdId % 1000),
                        "г. Астана, ул. Кенесары, 40");
}

} // namespace

// An id of 0 creates a box; any other id edits an existing one, and only its editable members
// change.
Json Service::saveKkm(const Operator& who, const Json& request) {
    requireAdministrator(who);
    const std::int64_t id = readInt32(request, "id");
    Transaction tx(m_db);
    if (id != 0) {
        auto box = m_store.cashBoxById(id);
        if (!box)
            refuse(code::kKkmSaveError, "no such cash box");
        applyEditableMembers(*box, request);
        m_store.updateCashBox(*box);
        tx.commit();
        return Json::object();
    }
    CashBox box;
    box.ofdUid = readText(request, "ofd_uid");
    auto ofd = m_store.ofd(box.ofdUid);
    if (!ofd)
        refuse(code::kInvalidOfdUid, "unknown fiscal data operator");
    box.ofdId = readUnsigned32(request, "ofd_id");
    applyEditableMembers(box, request);
    // Checked after applyEditableMembers, because the token is read there.
    if (box.ofdId == 0 || box.ofdToken == 0)
        refuse(code::kInvalidKkmCredentials, "system identifier and token are required");
    // System identifiers are unique among cash boxes, so a second box with the same one is
    // refused.
    if (m_store.cashBoxByOfdId(box.ofdId))
        refuse(code::kDuplicates, "a cash box with this system identifier exists");
    // A serial the store yields for this operator's uid is used first; otherwise a new one is made
    // inside this transaction.
    auto serial = m_store.takeVendorId(box.ofdUid);
    box.vendorId = serial ? *serial : makeSerial(m_store, *ofd, QDateTime::currentDateTime());
    box.regInfo = registrationFor(box.ofdId, box.vendorId);
    // The printer is only taken from an object, and its type must lie in 0 to 3.
    if (const Json* printer = findMember(request, "printer"); printer && printer->is_object())
        box.settings["printer"] = {{"id", readInt32(*printer, "id")},
                                   {"name", readText(*printer, "name")},
                                   {"type", readInteger(*printer, "type", 0, 3)}};
    box.settings["bindings"] = readBindings(request);
    m_store.insertCashBox(box);
    tx.commit();
    return Json::object();
}

Json Service::deleteKkm(const Operator& who, const Json& request) {
    requireAdministrator(who);
    Transaction tx(m_db);
    auto box = m_store.cashBoxById(readInt32(request, "id"));
    if (!box)
        refuse(code::kKkmDeleteError, "no such cash box");
    // A shift state of 1 is an open shift, and a box with an open shift cannot be deleted.
    if (box->shiftState == 1)
        refuse(code::kShiftIsNotClosed, "the shift is open");
    m_store.deleteCashBox(box->id);
    tx.commit();
    return Json::object();
}

// An id of 0 inserts a new operator; any other id replaces the stored record of that operator.
Json Service::saveOperator(const Operator& who, const Json& request) {
    requireAdministrator(who);
    Operator op;
    op.id = readInt32(request, "id");
    op.name = readText(request, "name");
    op.accessPin = readText(request, "access_pin");
    // Checked as received: a role narrowed first could wrap into a valid one (4294967297 into 1).
    op.role = int(readInteger(request, "role", 0, kRoleCashier));
    op.ownerId = readInt32(request, "owner_id");
    op.email = readText(request, "email");
    op.bindings = readBindings(request);
    if (const Json* custom = findMember(request, "custom_data"); custom && custom->is_object())
        op.customData = withNumbers(*custom);
    // Validation comes after every member is read, so a malformed member is reported before a
    // missing name or PIN.
    if (op.name.empty() || op.accessPin.empty())
        refuse(code::kInvalidFields, "name and PIN are required");
    Transaction tx(m_db);
    // PINs are unique, since authentication looks operators up by PIN; an operator who keeps their
    // own PIN passes.
    if (auto holder = m_store.operatorByPin(op.accessPin); holder && holder->id != op.id)
        refuse(code::kAccessCodeAlreadyUsed, "the PIN belongs to another operator");
    if (op.id == 0) {
        m_store.insertOperator(op);
    } else {
        auto old = m_store.operatorById(op.id);
        if (!old)
            refuse(code::kInvalidOperatorCode, "no such operator");
        // Demoting the last administrator would leave nobody able to manage the cash core.
        if (old->role == kRoleAdministrator && op.role != kRoleAdministrator && m_store.administratorCount() <= 1)
            refuse(code::kOperatorUpdateError, "the last administrator keeps the role");
        m_store.updateOperator(op);
    }
    tx.commit();
    return Json::object();
}

Json Service::deleteOperator(const Operator& who, const Json& request) {
    requireAdministrator(who);
    Transaction tx(m_db);
    auto op = m_store.operatorById(readInt32(request, "id"));
    if (!op)
        refuse(code::kInvalidOperatorCode, "no such operator");
    // Refusing self-deletion also means an administrator can never remove the account they are
    // logged in with.
    if (op->id == who.id)
        refuse(code::kOperatorDeleteError, "an operator cannot delete itself");
    if (op->role == kRoleAdministrator && m_store.administratorCount() <= 1)
        refuse(code::kOperatorDeleteError, "the last administrator stays");
    m_store.deleteOperator(op->id);
    tx.commit();
    return Json::object();
}

} // namespace vantorix::sim
