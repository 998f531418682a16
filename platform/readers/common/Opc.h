// Package relationships of an Office Open XML file: which part plays which
// role, and where a relationship's target lies.
#pragma once

#include "platform/readers/common/ZipArchive.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvanel::readers {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name, without a leading "/"
    bool external = false;
};

// The relationships of a part ("" for the package itself); none when the
// package has no relationships part for it.
std::vector<Relationship> readRelationships(const ZipArchive& zip, std::string_view partName);

// The part that a target names, seen from `sourcePart`: relative to the
// source's folder unless it starts with "/", with "." and ".." resolved,
// backslashes taken as "/" and %XX escapes decoded.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

// The first relationship inside the package whose type is of `kind`, or null.
const Relationship* firstOfKind(const std::vector<Relationship>& rels, std::string_view kind);

// Whether a relationship type ends in "/" + kind, so that the transitional
// and the strict namespaces both match ("worksheet", "officeDocument", ...).
bool relationshipIs(std::string_view type, std::string_view kind);

}  // namespace orvanel::readers
