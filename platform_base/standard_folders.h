#pragma once

#include "platform_base/platform_base_export.h"

#include <memory>
#include <string>

// The folders the program writes to, as UTF-8 paths; each is created when missing. The
// application-support folder is kept to the user alone (0700), also one made before with the ordinary mode.
class PLATFORM_BASE_EXPORT StandardFolders {
public:
    using ServiceKey = StandardFolders;

    virtual ~StandardFolders() = default;
    virtual std::string documents() const = 0;
    virtual std::string applicationSupport() const = 0;
    virtual std::string temporary() const = 0;
    virtual std::string downloads() const = 0;

    static const StandardFolders& instance();
};

// The desktop's own folders; application support is named after the company and product.
class PLATFORM_BASE_EXPORT SystemStandardFolders final : public StandardFolders {
public:
    std::string documents() const override;
    std::string applicationSupport() const override;
    std::string temporary() const override;
    std::string downloads() const override;
};

// Every folder below one root: <root>/Documents, <root>/Support, <root>/Temp, <root>/Downloads.
class PLATFORM_BASE_EXPORT FixedStandardFolders final : public StandardFolders {
public:
    explicit FixedStandardFolders(std::string root);
    std::string documents() const override;
    std::string applicationSupport() const override;
    std::string temporary() const override;
    std::string downloads() const override;

private:
    std::string under(const char* name) const;
    std::string root_;
};
