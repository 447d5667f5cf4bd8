#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// The application an app request belongs to.
struct _Application {
    PL_RECORD(_Application, category, link, name, id)
    std::string category, link, name, id;
};

/// The sender of an app request.
struct From {
    PL_RECORD(From, name, id)
    std::string name, id;
};

/// The receiver of an app request.
struct To {
    PL_RECORD(To, name, id)
    std::string name, id;
};

/// A social app request as the network returns it; `data` is the payload (for an invitation,
/// the room to join).
struct AppRequestData {
    PL_RECORD(AppRequestData, application, created_time, data, from, message, to, id)
    _Application application;
    std::string created_time;
    std::string data;
    From from;
    std::string message;
    To to;
    std::string id;
};
