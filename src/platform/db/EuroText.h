#pragma once
// A euro amount as every field and list shows it: rounded to cents, a decimal comma, no
// thousands separator ("1234,50", "-3,00").
#include <QString>

namespace vnx::db {

QString euroText(double amount);

} // namespace vnx::db
