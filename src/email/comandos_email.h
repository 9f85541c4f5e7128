#pragma once
// The e-mail part's menu items.

namespace correio {

void RegistrarEmail();

} // namespace correio
