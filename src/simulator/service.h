#pragma once
// The methods of the simulated cash core: access rules, catalogue methods and the fiscal ledger.
//
// One Service serves every connection; a mutex serialises the calls, so the documents of a cash box and its
// running totals can never disagree, whatever number of clients post at once.
//
// Receipts that arrive while another is being recorded join one transaction (group commit): each is recorded in
// turn under the mutex, the last of them to find nobody waiting commits them all with one sync, and every one is
// answered only after that commit. Any other call commits an open group before it starts.

#include "simulator/pinguard.h"
#include "simulator/store.h"
#include "simulator/wire.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorix::sim {

// Requests above this size are refused before they are parsed.
inline constexpr size_t kMaxBodyBytes = 1024 * 1024;

// Registration data of a cash box as a fiscal data operator hands it out (organisation, point of sale, numbers).
Json registration(const std::string& rnm, const std::string& serial, std::uint32_t ofdId, const std::string& posTitle,
                  const std::string& posAddress);

struct Reply {
    int status = 200;
    std::string body;
};

class Service {
public:
    Service(Database& db, std::string bearerToken,
            std::chrono::milliseconds firstPinLockout = PinGuard::kDefaultFirstLockout);

    // One HTTP POST from `client` (its address): the method is the path without its slash; `authorization` and
    // `idempotencyKey` (the "Idempotency-Key" header) are null when the header is absent.
    Reply handle(const std::string& client, const std::string& method, const std::string* authorization,
                 std::string_view body, const std::string* idempotencyKey = nullptr);

    // The fiscal operations on behalf of an operator; used by handle() and by the demo seed. A receipt, a cash
    // placement or a Z report sent with a key is done once: the key is stored with its document, and the same key
    // with the same request gets the stored answer, so that sending again after a lost answer never counts cash
    // twice or closes a second shift. The same key with another request is refused.
    Json tradeOperation(const Operator& who, const Json& request, const std::string* idempotencyKey = nullptr);
    Json moneyPlacement(const Operator& who, const Json& request, const std::string* idempotencyKey = nullptr);
    Json zxReport(const Operator& who, const Json& request, const std::string* idempotencyKey = nullptr);

    Store& store() { return m_store; }

    // The VAT percents receipts may carry (0 and 12 unless set); a receipt or position with another is refused.
    void setVatRates(const std::vector<int>& percents);

private:
    // Receipts recorded in the open group transaction, and whether its commit made them durable.
    struct Group {
        int members = 0;
        bool closed = false;
        bool durable = false;
    };
    static constexpr int kMaxGroupMembers = 32;
    // Takes the mutex, counted as waiting for it meanwhile.
    std::unique_lock<std::mutex> enter();
    // Commits the open group (under the mutex) and wakes its members.
    void closeGroup();

    Json dispatch(const std::string& method, const Json& request, const Operator& who,
                  const std::string* idempotencyKey);
    // The stored answer of an operation sent before under `idempotencyKey` (null: none) with the same request;
    // refuses the key of another request. Leaves the request's digest for storing the key with a new document.
    std::optional<Json> keyedAnswer(const std::string* idempotencyKey, const Json& request, std::string& digest);
    Operator authenticate(const std::string& client, const Json& request);

    Json getOperatorList(const Operator& who);
    Json getKkmList(const Operator& who);
    Json getOfdList(const Json& request);
    Json getVendorId(const Operator& who, const Json& request);
    Json saveKkm(const Operator& who, const Json& request);
    Json deleteKkm(const Operator& who, const Json& request);
    Json saveOperator(const Operator& who, const Json& request);
    Json deleteOperator(const Operator& who, const Json& request);

    // The cash box named by "kkm_ofd_id" if the operator may work at it.
    CashBox operableCashBox(const Operator& who, const Json& request);
    void openShiftIfClosed(CashBox& box, const QDateTime& now);
    Json responseFrame(const CashBox& box, const Operator& who, int commandType) const;
    // The shift report's body from the shift's totals; adds each payment type's takings to `paymentTotals`.
    Json reportBody(const CashBox& box, std::int64_t reportType, const QDateTime& now,
                    std::array<std::int64_t, 5>& paymentTotals);

    Database& m_db;
    Store m_store;
    std::string m_token;
    PinGuard m_pinGuard;
    std::vector<std::int64_t> m_vatRates{0, 12000}; // thousandths of a percent, as the fiscal bodies count
    std::mutex m_mutex;
    std::condition_variable m_groupClosed;
    std::atomic<int> m_entering{0}; // calls waiting for the mutex
    std::shared_ptr<Group> m_group; // the open group, if any
};

// The cash box object as the configurator reads it, keys in the wire order of the cash box record.
Json cashBoxJson(const CashBox& box);
// The operator record in its wire order.
Json operatorJson(const Operator& op);
// The moment a serial number was made, from its digits after the fifth; invalid when they are not a number.
QDateTime manufactureDate(const std::string& vendorId);

} // namespace vantorix::sim
