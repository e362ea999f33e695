#pragma once

// Tables of cases over the station fixture: each case is a test of its
// own, on a fresh database, listed by CTest under its description.

#include "StationFixture.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pcr1::test
{

template <class Caso> class StationCases : public StationFixture, public ::testing::WithParamInterface<Caso>
{
};

// The case's description (its field `caso`) as a test name.
struct NomeDoCaso {
    template <class Caso> std::string operator()(const ::testing::TestParamInfo<Caso> &info) const
    {
        std::string nome = info.param.caso;
        std::replace_if(
            nome.begin(), nome.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return nome;
    }
};

} // namespace pcr1::test
