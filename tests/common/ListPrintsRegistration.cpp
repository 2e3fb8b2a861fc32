// The list prints of the registration lists and fair play.
#include "common/ListPrints.h"

namespace vnx::test::sweep {

std::vector<ListPrint> registrationListPrints()
{
    return {};
}

} // namespace vnx::test::sweep
