#pragma once
// Registration of the object model's own classes with the class registry, called once at
// start-up before the business-object families register theirs.

void RegisterObjectModelClasses();
