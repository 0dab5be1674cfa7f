<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Computer architecture: a teaching program for school pupils.</source>
        <translation>Архитектура компьютера: обучающая программа для школьников.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Append every test result to the journal file PATH (CSV), typically in a folder shared by the room. Without it the value &quot;journal&quot; of the registry key HKEY_LOCAL_MACHINE\Software\computer-architecture is used (the installer writes it); without either, nothing is recorded.</source>
        <translation>Записывать каждый результат теста в журнал PATH (CSV), обычно в папке, общей для всего класса. Без этого параметра берётся значение &quot;journal&quot; раздела реестра HKEY_LOCAL_MACHINE\Software\computer-architecture (его записывает программа установки); без обоих ничего не записывается.</translation>
    </message>
    <message>
        <source>Append every test result to the journal file PATH (CSV), typically in a folder shared by the room. Without it the key &quot;journal&quot; of the system-wide settings file /etc/xdg/computer-architecture.conf is used; without either, nothing is recorded.</source>
        <translation>Записывать каждый результат теста в журнал PATH (CSV), обычно в папке, общей для всего класса. Без этого параметра берётся ключ &quot;journal&quot; системного файла настроек /etc/xdg/computer-architecture.conf; без обоих ничего не записывается.</translation>
    </message>
    <message>
        <source>--report JOURNAL OUT.html: write the report of a journal as one HTML page and exit without opening a window. --report alone: the report of the journal used for the results (see --journal), written into the documents folder and opened in the browser.</source>
        <translation>--report JOURNAL OUT.html: записать отчёт по журналу в одну страницу HTML и выйти, не открывая окна. Просто --report: отчёт по журналу, в который записываются результаты (см. --journal), записать в папку документов и открыть в браузере.</translation>
    </message>
    <message>
        <source>Size of the windows in percent, 50 to 300 (a projector, a whiteboard), or fit: as large as the screen allows. Without it the windows keep their size, smaller only where the screen is too small for them.</source>
        <translation>Размер окон в процентах, от 50 до 300 (для проектора или интерактивной доски), или fit: во весь экран. Без этого параметра окна сохраняют свой размер и уменьшаются, только если не помещаются на экране.</translation>
    </message>
    <message>
        <source>percent|fit</source>
        <translation>проценты|fit</translation>
    </message>
    <message>
        <source>Qt&apos;s own options (-platform, -style and others) are accepted as well.</source>
        <translation>Принимаются и собственные параметры Qt (-platform, -style и другие).</translation>
    </message>
    <message>
        <source>Computer architecture, a teaching program for school pupils; built with Qt %1.
Licence: GNU GPL version 3 or later.
</source>
        <translation>Архитектура компьютера, обучающая программа для школьников; собрана с Qt %1.
Лицензия: GNU GPL версии 3 или более поздней.
</translation>
    </message>
    <message>
        <source>--report needs the journal and the page to write, --report JOURNAL OUT.html, or nothing after it</source>
        <translation>для --report нужны журнал и файл отчёта, --report JOURNAL OUT.html, или ничего после него</translation>
    </message>
    <message>
        <source>--zoom takes a percentage from 50 to 300 or fit, not &quot;%1&quot;</source>
        <translation>--zoom принимает масштаб в процентах от 50 до 300 или fit, а не «%1»</translation>
    </message>
    <message>
        <source>Report written to %1</source>
        <translation>Отчёт записан: %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>cannot read the journal %1: %2</source>
        <translation>не удалось прочитать журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot write the report %1: %2</source>
        <translation>не удалось записать отчёт %1: %2</translation>
    </message>
    <message>
        <source>Report written to %1</source>
        <translation>Отчёт записан: %1</translation>
    </message>
    <message>
        <source>No journal of results is set, so there is nothing to report.
The journal&apos;s path is given when the program is installed, on the installer&apos;s page &quot;Журнал результатов&quot;.</source>
        <translation>Журнал результатов не задан, поэтому отчёт составлять не по чему.
Путь к&#xa0;журналу указывают при установке программы, на странице «Журнал результатов».</translation>
    </message>
    <message>
        <source>No journal of results is set, so there is nothing to report.
The journal&apos;s path is the key &quot;journal&quot; of the settings file /etc/xdg/computer-architecture.conf, or the option --journal.</source>
        <translation>Журнал результатов не задан, поэтому отчёт составлять не по чему.
Путь к&#xa0;журналу задаёт ключ &quot;journal&quot; файла настроек /etc/xdg/computer-architecture.conf или параметр --journal.</translation>
    </message>
    <message>
        <source>The journal of results is not there: %1.
Either no result has been recorded yet, or its folder cannot be reached now (a shared network folder that is not connected).</source>
        <translation>Журнал результатов не найден: %1.
Либо в&#xa0;него ещё не записан ни один результат, либо его папка сейчас недоступна (например, не подключена общая сетевая папка).</translation>
    </message>
    <message>
        <source>The journal of results cannot be read: %1 (%2).</source>
        <translation>Журнал результатов не удаётся прочитать: %1 (%2).</translation>
    </message>
    <message>
        <source>The report could not be written to the documents folder or to the temporary folder (%1).</source>
        <translation>Отчёт не удалось записать ни в&#xa0;папку документов, ни во временную папку (%1).</translation>
    </message>
    <message>
        <source>The report is written to %1, but no browser could be started to show it: open that file in a browser.</source>
        <translation>Отчёт записан в&#xa0;файл %1, но открыть его в&#xa0;браузере не удалось: откройте этот файл в&#xa0;браузере сами.</translation>
    </message>
    <message>
        <source>Report on the journal of results</source>
        <translation>Отчёт по журналу результатов</translation>
    </message>
</context>
</TS>
