#pragma once
// The windows of sales returns (and of the salesman card) opened by the pages under their form
// class names.

void RegisterSalesReturnForms();
