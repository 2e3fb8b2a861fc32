// The list prints of clubs, players, registration, judgments and fair play.
#include "common/ListPrints.h"

namespace vnx::test::sweep {

std::vector<ListPrint> clubListPrints()
{
    return {};
}

} // namespace vnx::test::sweep
