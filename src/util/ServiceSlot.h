#pragma once
// Swapping a set of installed services (a struct of std::function members)
// for another, where a member left empty keeps its headless behaviour.

#include <utility>

// Stores services in installed, giving each listed member that is empty the
// one of headless; returns the services installed before.
template <class Services, class... Members>
Services ReplaceServices(
    Services& installed, Services services, const Services& headless, Members Services::*... members)
{
    (
        [&] {
            if (!(services.*members))
                services.*members = headless.*members;
        }(),
        ...);
    Services previous = std::move(installed);
    installed = std::move(services);
    return previous;
}
