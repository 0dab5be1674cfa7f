#include "program/screencatalogue.h"

#include "app/screenregistry.h"
#include "screens/content/contentscreens.h"
#include "screens/shell/mainmenu.h"
#include "screens/shell/shellscreens.h"
#include "screens/test1/test1.h"
#include "screens/test1/test1screens.h"
#include "screens/test1/test1scoring.h"
#include "screens/test2/test2screens.h"
#include "screens/test2/test2scoring.h"

void installScreenCatalogue()
{
    ScreenRegistry::setCatalogue({shellScreens, contentScreens, test1Screens, test2Screens});
}

QSize largestClientTwips()
{
    return QSize(Test1::kClientWidth, MainMenu::kClientHeight);
}

std::vector<Route> menuRoutes()
{
    std::vector<Route> routes = MainMenu::routes();
    for (const Route &route : contentRoutes())
        routes.push_back(route);
    return routes;
}

const QList<TestFacts> &programTests()
{
    static const QList<TestFacts> tests{test1Facts(), test2Facts()};
    return tests;
}
