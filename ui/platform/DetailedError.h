#pragma once

#include <stdexcept>
#include <string>

namespace tarvel {

// A failure that the error report tells with a second text below the first:
// what went wrong, then where and why ("/home/anne/Documents/decompte-5.pdf",
// then "Permission non accordée"). Both UTF-8; the first without the full
// stop that the report appends.
class DetailedError : public std::runtime_error {
public:
    DetailedError(const std::string &text, std::string details)
        : std::runtime_error(text), details_(std::move(details))
    {
    }

    const std::string &details() const noexcept { return details_; }

private:
    std::string details_;
};

} // namespace tarvel
