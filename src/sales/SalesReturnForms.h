#pragma once
// The windows of sales returns, of the returned-goods service (claims, actions and their lists)
// and of the salesman card, opened by the pages under their form class names.

void RegisterSalesReturnForms();
