#pragma once

#include "models/record_fields.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One entry of the built-in alarm-code tables. Which texts an entry carries depends on the unit make.
struct AlarmCodeModel {
    using Text = std::optional<std::string>;

    Text alarmCode;
    Text detail;
    Text description;
    Text cause;
    Text possibleCause;
    Text troubleshooting;
    Text criteria;
    Text controllerAction;
    Text consequence;
    Text elimination;
    Text logData;
    Text alarmLogic;
    Text components;
    Text correctiveActions;

    static constexpr auto fields()
    {
        using R = AlarmCodeModel;
        return std::tuple { field("alarmCode", &R::alarmCode), field("detail", &R::detail),
            field("description", &R::description), field("cause", &R::cause), field("possibleCause", &R::possibleCause),
            field("troubleshooting", &R::troubleshooting), field("criteria", &R::criteria),
            field("controllerAction", &R::controllerAction), field("consequence", &R::consequence),
            field("elimination", &R::elimination), field("logData", &R::logData), field("alarmLogic", &R::alarmLogic),
            field("components", &R::components), field("correctiveActions", &R::correctiveActions) };
    }

    static AlarmCodeModel fromJson(const OrderedJson& map);
    // `alarmCode` always (null when absent), every other key only when its field is present.
    OrderedJson toJson() const;

    // The entries of the stored text form: quoted keys mapped to quoted, escaped values.
    std::vector<std::pair<std::string, std::string>> toJsonLocal() const;
    // The stored text form kept under "AlarmCodeData": {"key": "value", ...}. Line breaks and tabs
    // inside values stay raw; readers pass the text through CommonData::encodeString first.
    std::string toJsonLocalText() const;
};

// Decodes a JSON object text into an entry; throws when the text is not JSON or not an object.
AlarmCodeModel alarmCodeModelFromJson(std::string_view text);
