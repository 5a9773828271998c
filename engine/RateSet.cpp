/*
 * Holds the nineteen rates in three fixed-size Real48 arrays, one per family, filled at
 * construction from built-in six-byte images copied as they are. rate and setRate both go through
 * slot, which picks the family by kind and checks the 1-based number, so reads and writes share
 * one range check. rateOrder lists every slot with its stored name for lookup. Two helpers build
 * VAT labels, one from a rate's value and one from the text the rate came from.
 */
#include "RateSet.h"

#include "MoneyText.h"

#include <stdexcept>

namespace tarvel {

namespace {

using Bytes = Real48::Bytes;

// The built-in rates, as parseAmount reads their decimal texts.
constexpr std::array<Bytes, RateSet::vatCount> defaultVat{{
    {0x85, 0xCD, 0xCC, 0xCC, 0xCC, 0x24}, // 20.6
    {0x83, 0x00, 0x00, 0x00, 0x00, 0x30}, // 5.5
    {0x82, 0x66, 0x66, 0x66, 0x66, 0x06}, // 2.1
    {0x84, 0x00, 0x00, 0x00, 0x00, 0x18}, // 9.5
    {0x85, 0x00, 0x00, 0x00, 0x00, 0x70}, // 30
}};
constexpr std::array<Bytes, RateSet::proportionalDutyCount> defaultProportionalDuty{{
    {0x82, 0x66, 0x66, 0x66, 0x66, 0x66}, // 3.6
    {0x82, 0x9A, 0x99, 0x99, 0x99, 0x19}, // 2.4
    {0x81, 0x9A, 0x99, 0x99, 0x99, 0x19}, // 1.2
    {0x80, 0x9A, 0x99, 0x99, 0x99, 0x19}, // 0.6
    {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}, // 0.3
}};
constexpr std::array<Bytes, RateSet::feeCount> defaultFee{{
    {0x83, 0x00, 0x00, 0x00, 0x00, 0x20}, // 5
    {0x83, 0x00, 0x00, 0x00, 0x00, 0x00}, // 4
    {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}, // 3
    {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}, // 2
    {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, // 1
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0.5
    {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}, // 0.3
    {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, // 0.2
    {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, // 0.1
}};

// Copies each byte image unchanged through fromBytes; nothing is parsed at run time.
template <std::size_t N>
std::array<Real48, N> toReals(const std::array<Bytes, N> &bytes)
{
    std::array<Real48, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = Real48::fromBytes(bytes[i]);
    return r;
}

// Returns a reference into the family, so setRate writes in place; number 0 or N + 1, such as fee
// 10, throws.
template <std::size_t N>
auto &at(std::array<Real48, N> &family, int number)
{
    if (number < 1 || number > static_cast<int>(N))
        throw std::out_of_range("rate number out of range");
    return family[static_cast<std::size_t>(number - 1)];
}

} // namespace

const std::array<RateSlot, 19> rateOrder{{
    {RateKind::Vat, 1, "Taux TVA 1"},
    {RateKind::Vat, 2, "Taux TVA 2"},
    {RateKind::Vat, 3, "Taux TVA 3"},
    {RateKind::Vat, 4, "Taux TVA 4"},
    {RateKind::Vat, 5, "Taux TVA 5"},
    {RateKind::ProportionalDuty, 1, "Taux Droit P. 1"},
    {RateKind::ProportionalDuty, 2, "Taux Droit P. 2"},
    {RateKind::ProportionalDuty, 3, "Taux Droit P. 3"},
    {RateKind::ProportionalDuty, 4, "Taux Droit P. 4"},
    {RateKind::ProportionalDuty, 5, "Taux Droit P. 5"},
    {RateKind::Fee, 1, "Taux Emolument n\u00B01"},
    {RateKind::Fee, 2, "Taux Emolument n\u00B02"},
    {RateKind::Fee, 3, "Taux Emolument n\u00B03"},
    {RateKind::Fee, 4, "Taux Emolument n\u00B04"},
    {RateKind::Fee, 5, "Taux Emolument n\u00B05"},
    {RateKind::Fee, 6, "Taux Emolument n\u00B06"},
    {RateKind::Fee, 7, "Taux Emolument n\u00B07"},
    {RateKind::Fee, 8, "Taux Emolument n\u00B08"},
    {RateKind::Fee, 9, "Taux Emolument n\u00B09"},
}};

// Linear scan of the nineteen slots in which the first exact match wins; the pointer is into
// rateOrder, which has static storage.
const RateSlot *findRateByStoredName(std::string_view name)
{
    for (const RateSlot &slot : rateOrder) {
        if (slot.storedName == name)
            return &slot;
    }
    return nullptr;
}

RateSet::RateSet()
    : vat_(toReals(defaultVat)),
      proportionalDuty_(toReals(defaultProportionalDuty)),
      fee_(toReals(defaultFee))
{
}

Real48 RateSet::rate(RateKind kind, int number) const { return slot(kind, number); }

void RateSet::setRate(RateKind kind, int number, Real48 value) { slot(kind, number) = value; }

int RateSet::countOf(RateKind kind)
{
    switch (kind) {
    case RateKind::Vat: return vatCount;
    case RateKind::ProportionalDuty: return proportionalDutyCount;
    case RateKind::Fee: return feeCount;
    }
    // Reached only by a kind value outside the three enumerators.
    return 0;
}

Real48 &RateSet::slot(RateKind kind, int number)
{
    switch (kind) {
    case RateKind::Vat: return at(vat_, number);
    case RateKind::ProportionalDuty: return at(proportionalDuty_, number);
    // Fee, and any kind value not among the enumerators, falls through to the fee family.
    case RateKind::Fee: break;
    }
    return at(fee_, number);
}

const Real48 &RateSet::slot(RateKind kind, int number) const
{
    // The non-const lookup only locates the slot and writes nothing, so the range check lives in
    // one place.
    return const_cast<RateSet *>(this)->slot(kind, number);
}

// The label shows the rate rounded to two decimals, so 5.5 reads "     5.50 %".
std::string vatLabelFromRate(Real48 rate) { return MoneyText(rate.toExtended()) + " %"; }

std::string vatLabelFromText(std::string_view text)
{
    // The text is not parsed, so the label can show what parseAmount reads differently, such as
    // "5,5" for a rate of 5.
    std::string label = "  ";
    label += text;
    label += " %";
    return label;
}

} // namespace tarvel
