<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CmpForm</name>
    <message>
        <source>Сверхкомпактная установка</source>
        <translation>Supercompact installation</translation>
    </message>
    <message>
        <source>Идет установка...</source>
        <translation>Installing...</translation>
    </message>
    <message>
        <source>Скопировано: 0.0 байт</source>
        <translation>Copied: 0.0 bytes</translation>
    </message>
    <message>
        <source>Идет повторная установка...</source>
        <translation>Installing again...</translation>
    </message>
    <message>
        <source>Скопировано: </source>
        <translation>Copied: </translation>
    </message>
    <message>
        <source>Скопировано: еще </source>
        <translation>Copied: another </translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>Установка завершена успешно</source>
        <translation>Installation completed successfully</translation>
    </message>
    <message>
        <source>Повтроная установка завершена еще успешнее</source>
        <translation>Repaet installation completed even more successfully</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Использование: inst-kox [ПАРАМЕТР]
Показывает установщик «нового качественного вируса» Kox v.1.0 rus: розыгрыш
в виде программы установки для Windows 1990-х годов, весь на русском, если
не попросить английский. Он не меняет данных пользователя; файлы, которые
он будто бы заражает, только читаются.

  -h, --help       показать эту справку и выйти
      --version    показать версию и выйти
      --lang ЯЗЫК  язык показа: ru (по умолчанию) или en; без параметра его
                   берут из переменной окружения KOX_LANG

Программа занимает весь экран и играет звуки и музыку. Ctrl+Break сразу
завершает её из любого окна. Закрытие окна спрашивает, прекратить ли
установку; после ответа «Да» открывается второе окно, и только в нём
клавиша F10 на самом деле выходит.

Нужен дисплей: X11 или Wayland через XWayland. Без него запустите программу
на виртуальном дисплее:  xvfb-run -a -s &apos;-screen 0 1024x768x24&apos; inst-kox
Код возврата: 0, когда показ окончен, 1, когда дисплей недоступен,
2 для непонятной командной строки. См. inst-kox(6).
</source>
        <translation>Usage: inst-kox [OPTION]
Shows the installer of &quot;a new quality virus&quot;, Kox v.1.0 rus: a practical
joke in the shape of a 1990s Windows setup program, all in Russian unless
English is asked for. It changes no user data; the files it pretends to
infect are only read.

  -h, --help       show this help and exit
      --version    show the version and exit
      --lang LANG  the show&apos;s language: ru (the default) or en; without the
                   option the environment variable KOX_LANG chooses it

It takes over the whole screen and plays sounds and music. Ctrl+Break ends
it at once from any window. Closing a window asks whether to stop the
installation; answering &quot;Da&quot; (yes) opens a second dialog, and only in
that one does the key F10 really quit.

It needs a display: X11, or Wayland through XWayland. Without one, run it
on a virtual display:  xvfb-run -a -s &apos;-screen 0 1024x768x24&apos; inst-kox
Exit status: 0 when the show ends, 1 when no display can be reached,
2 for a command line it does not understand. See inst-kox(6).
</translation>
    </message>
    <message>
        <source>дисплей недоступен. Испробовано:</source>
        <translation>no display can be reached. Tried:</translation>
    </message>
    <message>
        <source>Запустите программу на виртуальном дисплее, например:
  xvfb-run -a -s &apos;-screen 0 1024x768x24&apos; %1</source>
        <translation>Run it on a virtual display, for example:
  xvfb-run -a -s &apos;-screen 0 1024x768x24&apos; %1</translation>
    </message>
</context>
<context>
    <name>CopyForm</name>
    <message>
        <source> - заражен успешно</source>
        <translation> - infected successfully</translation>
    </message>
    <message>
        <source>  - пропущен (уже был заражен другим вирусом)</source>
        <translation>  - skipped (already infected by another virus)</translation>
    </message>
    <message>
        <source> - ошибка чтения/записи</source>
        <translation> - read/write error</translation>
    </message>
    <message>
        <source>Повреждается сектор:</source>
        <translation>Damaging sector:</translation>
    </message>
    <message>
        <source>Восстанавливается сектор:</source>
        <translation>Restoring sector:</translation>
    </message>
    <message>
        <source>Заражается файл:</source>
        <translation>Infecting file:</translation>
    </message>
    <message>
        <source>Лечится файл:</source>
        <translation>Curing file:</translation>
    </message>
    <message>
        <source>Установка вируса на диск</source>
        <translation>Installing the virus onto the disk</translation>
    </message>
    <message>
        <source>Заражено байт:</source>
        <translation>Bytes infected:</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>   Ошибка в системе.</source>
        <translation>   Error in the system.</translation>
    </message>
    <message>
        <source>   Привела к возникновению критической ситуации:</source>
        <translation>   Led to a critical situation:</translation>
    </message>
    <message>
        <source>   ЗАВЕС   [125b]</source>
        <translation>   HANG   [125b]</translation>
    </message>
    <message>
        <source>   За разъяснениями обращайтесь к дизассемблированному исходному тексту Windows</source>
        <translation>   For explanations, refer to the disassembled source code of Windows</translation>
    </message>
    <message>
        <source>Тел.тех.поддержки польз-лей:01(позвать Вуню)</source>
        <translation>Usrs&apos; tech.supp.tel.:01(ask for Vunya)</translation>
    </message>
    <message>
        <source>Тел.тех.поддержки пользователей: 01(позвать Вуню)</source>
        <translation>Users&apos; technical support phone: 01 (ask for Vunya)</translation>
    </message>
    <message>
        <source>   ДВОЙНОЙ ЗАВЕС   [113prim]</source>
        <translation>   DOUBLE HANG   [113prim]</translation>
    </message>
    <message>
        <source>   За разъяснениями обращайтесь сами к себе до переполнения стека</source>
        <translation>   For explanations, call yourself until the stack overflows</translation>
    </message>
    <message>
        <source>   Неустранимая ошибка #%$&amp;%#&amp;%$#-блин!!!</source>
        <translation>   Unrecoverable error #%$&amp;%#&amp;%$#-darn!!!</translation>
    </message>
    <message>
        <source>   Ошибка в модуле VIRUS.DLL: &quot;Устройство KOX_VxD.DRV не установлено или установлено неверно&quot; привела к:</source>
        <translation>   Error in module VIRUS.DLL: &quot;Device KOX_VxD.DRV is not installed or is installed wrongly&quot; led to:</translation>
    </message>
    <message>
        <source>   ОБЩЕЕ НАРУШЕНИЕ ЗАЩИТЫ   [0]</source>
        <translation>   GENERAL PROTECTION FAULT   [0]</translation>
    </message>
    <message>
        <source>   Рекомендация по устранению ошибки:   выбросите компьютер</source>
        <translation>   Recommended way to remove the error:   throw the computer away</translation>
    </message>
    <message>
        <source>   Нажмите &quot;OK&quot; для НЕМЕДЛЕННОГО ВЫХОДА В DOS</source>
        <translation>   Press &quot;OK&quot; for an IMMEDIATE EXIT TO DOS</translation>
    </message>
</context>
<context>
    <name>CustForm</name>
    <message>
        <source>Новый качественный вирус Kox 1.0 rus</source>
        <translation>New quality virus Kox 1.0 rus</translation>
    </message>
    <message>
        <source>Прибамбасы к новому качественному</source>
        <translation>Bells and whistles for the new quality</translation>
    </message>
    <message>
        <source>вирусу Kox 1.0 rus</source>
        <translation>virus Kox 1.0 rus</translation>
    </message>
    <message>
        <source>Причандалы к новому качественному</source>
        <translation>Paraphernalia for the new quality</translation>
    </message>
    <message>
        <source>Суперзапакованный архив данных для</source>
        <translation>Superpacked data archive for the</translation>
    </message>
    <message>
        <source>нового качественного вируса Kox 1.0 rus</source>
        <translation>new quality virus Kox 1.0 rus</translation>
    </message>
    <message>
        <source>Распаковщик для суперзапакованных</source>
        <translation>Unpacker for superpacked</translation>
    </message>
    <message>
        <source>архивов данных</source>
        <translation>data archives</translation>
    </message>
    <message>
        <source>Увлекательная игра &quot;Отформатируй</source>
        <translation>Thrilling game &quot;Format Your</translation>
    </message>
    <message>
        <source> свой жесткий диск сам&quot;</source>
        <translation> Hard Disk Yourself&quot;</translation>
    </message>
    <message>
        <source>Руководство для детей младшего</source>
        <translation>A guide for toddlers</translation>
    </message>
    <message>
        <source>дошкольного возраста &quot;Загляни внутрь компьютера&quot; с практическими примерами: &quot;Разбери жесткий диск за 10 минут&quot;, &quot;Как поменять резину шины данных&quot;, &quot;Как перепрограммировать компьютер с помощью молотка и паяльника&quot;</source>
        <translation>&quot;Look Inside the Computer&quot; with practical examples: &quot;Take a Hard Disk Apart in 10 Minutes&quot;, &quot;How to Change the Tyres of the Data Bus&quot;, &quot;How to Reprogram a Computer with a Hammer and a Soldering Iron&quot;</translation>
    </message>
    <message>
        <source>Стелсирующийся модуль</source>
        <translation>Stealthing module</translation>
    </message>
    <message>
        <source>полиморфного антифага</source>
        <translation>of a polymorphic antiphage</translation>
    </message>
    <message>
        <source>Подробная документация по</source>
        <translation>Detailed documentation on the</translation>
    </message>
    <message>
        <source>эксплуатации нового качественного вируса Kox 1.0 rus, а также описание отличий данной версии от предыдущих: таких известных версий, как 0.13, 0.37, 0.666, а также более ранних: -1.x, -2.xx, -3.xy, -4.ax+by+c, -5.x(siny+icosz)(xy+xz+yz)</source>
        <translation>operation of the new quality virus Kox 1.0 rus, and a description of how this version differs from the previous ones: such well-known versions as 0.13, 0.37, 0.666, and earlier ones too: -1.x, -2.xx, -3.xy, -4.ax+by+c, -5.x(siny+icosz)(xy+xz+yz)</translation>
    </message>
    <message>
        <source>Вашему компьютеру осталось жить</source>
        <translation>Your
computer
has this long
to live:</translation>
    </message>
    <message>
        <source>Требуется дискового пространства:</source>
        <translation>Disk space required:</translation>
    </message>
    <message>
        <source>На диске C: свободно:</source>
        <translation>Free on drive C:</translation>
    </message>
    <message>
        <source>байт</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Каталог с &amp;исходными файлами для установки:</source>
        <translation>Directory with the &amp;source files for installation:</translation>
    </message>
    <message>
        <source>Каталог(и) для &amp;установки вируса Kox 1.0 rus:</source>
        <translation>Directory(ies) for &amp;installing the virus Kox 1.0 rus:</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выберите компоненты, которые Вы надеетесь установить</source>
        <translation>Choose the components that you hope to install</translation>
    </message>
    <message>
        <source>Выборочная установка</source>
        <translation>Custom installation</translation>
    </message>
    <message>
        <source>Компонент</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Размер, байт</source>
        <translation>Size, bytes</translation>
    </message>
    <message>
        <source>На диске %1 свободно:</source>
        <translation>Free on drive %1</translation>
    </message>
    <message>
        <source>См. ниже</source>
        <translation>See below</translation>
    </message>
    <message>
        <source>Данный компонент является обязательным</source>
        <translation>This component is mandatory</translation>
    </message>
    <message>
        <source>Сообщение от пожирателя свободного места на диске</source>
        <translation>Message from the devourer of free disk space</translation>
    </message>
    <message>
        <source>Установка всех выбранных компонентов невозможна: недостаточно места на диске</source>
        <translation>Installing all the selected components is impossible: not enough space on the disk</translation>
    </message>
    <message>
        <source>Ну, это уже издевательство !!!</source>
        <translation>Now this is downright mockery!!!</translation>
    </message>
    <message>
        <source>Имейте совесть! Программа пашет уже %1-й час, если не больше</source>
        <translation>Have a heart! This program has been slaving away for %1 hours, if not more</translation>
    </message>
</context>
<context>
    <name>DetcForm</name>
    <message>
        <source>Поиск установленного оборудования...</source>
        <translation>Searching for installed hardware...</translation>
    </message>
    <message>
        <source>   Данная операция может занять несколько дней. Если компьютер зависнет, нажмите кнопку Reset.</source>
        <translation>   This operation may take several days. If the computer hangs, press the Reset button.</translation>
    </message>
</context>
<context>
    <name>Dsk3Form</name>
    <message>
        <source>Файлы диска 3 не найдены!</source>
        <translation>Disk 3 files not found!</translation>
    </message>
    <message>
        <source>О&amp;тмена</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>Insertni Disk 3 into diskovod:</source>
        <translation>Insert you Disk 3 into drive:</translation>
    </message>
</context>
<context>
    <name>ExitForm</name>
    <message>
        <source>&amp;УЖЕ НЕТ</source>
        <translation>NOT ANYMO&amp;RE</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Da</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>N&amp;o</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>   Вы действительно хотите прекратить установку нового качественного вируса Kox v.1.0 rus ?</source>
        <translation>   Do you really want to stop installing the new quality virus Kox v.1.0 rus ?</translation>
    </message>
    <message>
        <source>&amp;Отмена</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Cancлер</source>
        <translation>Cancel&amp;lor</translation>
    </message>
    <message>
        <source>&amp;Меню</source>
        <translation>&amp;Menu</translation>
    </message>
</context>
<context>
    <name>InfoForm</name>
    <message>
        <source>Успехов!..</source>
        <translation>Good luck!</translation>
    </message>
    <message>
        <source>Вирус Kox v.1.0 rus успешно установлен. Спасибо за долгое терпение!</source>
        <translation>Virus Kox v.1.0 rus installed successfully. Thank you for your long patience!</translation>
    </message>
</context>
<context>
    <name>KeybForm</name>
    <message>
        <source>Найдено оборудование</source>
        <translation>Hardware found</translation>
    </message>
    <message>
        <source>   Определено, что Ваш компьютер оснащен КЛАВИАТУРОЙ.</source>
        <translation>   Your computer has been found to have a KEYBOARD.</translation>
    </message>
    <message>
        <source>   Введите количество белых клавиш на вашей клавиатуре:</source>
        <translation>   Enter the number of white keys on your keyboard:</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Installяция вируса Kox v.1.0 rus</source>
        <translation>Installяtion of the virus Kox v.1.0 rus</translation>
    </message>
    <message>
        <source>ИНСТАЛЛ</source>
        <translation>INSTALL</translation>
    </message>
</context>
<context>
    <name>MaxForm</name>
    <message>
        <source>Типичная проблема при типичной установке</source>
        <translation>A typical problem with a typical installation</translation>
    </message>
    <message>
        <source>Для установки всех компонентов программы требуется: </source>
        <translation>Installing all components of the program requires:
</translation>
    </message>
    <message>
        <source>На диске C: свободно: </source>
        <translation>Free on drive C: </translation>
    </message>
    <message>
        <source>Освободите необходимое пространство и повторите установку</source>
        <translation>Free the necessary space and repeat the installation</translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>На диске %1 свободно: </source>
        <translation>Free on drive %1 </translation>
    </message>
</context>
<context>
    <name>MontForm</name>
    <message>
        <source>Найдено оборудование</source>
        <translation>Hardware found</translation>
    </message>
    <message>
        <source>   Определено, что Ваш компьютер оснащен МОНИТОРОМ.</source>
        <translation>   Your computer has been found to have a MONITOR.</translation>
    </message>
    <message>
        <source> Выберите тип монитора 
Дисплей
Телевизор</source>
        <translation> Choose the type of monitor 
Display
Television</translation>
    </message>
</context>
<context>
    <name>MxWrForm</name>
    <message>
        <source>Типичный результат</source>
        <translation>A typical result</translation>
    </message>
    <message>
        <source>Освободите, пожалуйста, еще 3 GB дискового пространства</source>
        <translation>Please free another 3 GB of disk space</translation>
    </message>
    <message>
        <source>НЕДОСТАТОЧНО МЕСТА НА ДИСКЕ</source>
        <translation>NOT ENOUGH SPACE ON THE DISK</translation>
    </message>
</context>
<context>
    <name>PortForm</name>
    <message>
        <source>Intel 4004
Intel 8008
Intel 8008 с сопроцессором 8007
Микроша-1
Микроша-2
Микроша-3
СуперМикроша с 32K оперативки!
Электроника МК 64
Электроника МК 71
Электроника МК 84
Электроника &quot;Ну-погоди!&quot;
Счеты
Счетные палочки</source>
        <translation>Intel 4004
Intel 8008
Intel 8008 with an 8007 coprocessor
Mikrosha-1
Mikrosha-2
Mikrosha-3
SuperMikrosha with 32K of RAM!
Elektronika MK 64
Elektronika MK 71
Elektronika MK 84
Elektronika &quot;Nu, Pogodi!&quot;
Abacus
Counting sticks</translation>
    </message>
    <message>
        <source>Выбирай - или проиграешь!</source>
        <translation>Choose - or you lose!</translation>
    </message>
    <message>
        <source>Выберите тип портативного компьютера:</source>
        <translation>Choose the type of portable computer:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PrNwForm</name>
    <message>
        <source>   Внимание! Ваш компьютер не является совместимым с выбранным типом. По-видимому, Ваш компьютер слишком устарел. Замените компьютер и нажмите &quot;OK&quot;</source>
        <translation>   Attention! Your computer is not compatible with the chosen type. Apparently your computer is too outdated. Replace the computer and press &quot;OK&quot;</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PrcsForm</name>
    <message>
        <source>MOV - 
ADD - 
CMP - 
AND - 
OR - 
XOR - 
JMP - 
CALL - 
RET - 
PUSH - 
POP - 
IN - 
OUT - 
INC - 
DEC - 
MUL - 
DIV - 
Другие команды - </source>
        <translation>MOV - 
ADD - 
CMP - 
AND - 
OR - 
XOR - 
JMP - 
CALL - 
RET - 
PUSH - 
POP - 
IN - 
OUT - 
INC - 
DEC - 
MUL - 
DIV - 
Other instructions - </translation>
    </message>
    <message>
        <source>Найдено оборудование</source>
        <translation>Hardware found</translation>
    </message>
    <message>
        <source>   Определено, что Ваш компьютер оснащен ПРОЦЕССОРОМ.</source>
        <translation>   Your computer has been found to have a PROCESSOR.</translation>
    </message>
    <message>
        <source>   Введите систему команд, поддерживаемых Вашим процессором:</source>
        <translation>   Enter the instruction set supported by your processor:</translation>
    </message>
</context>
<context>
    <name>QuitForm</name>
    <message>
        <source>Можно, конечно, просто F10 нажать...</source>
        <translation>Of course, one could simply press F10...</translation>
    </message>
    <message>
        <source>Для выхода из программы завершите все приложения и перезагрузите компьютер</source>
        <translation>To exit the program, close all applications and restart the computer</translation>
    </message>
</context>
<context>
    <name>WizForm</name>
    <message>
        <source>Сетап Опшнс</source>
        <translation>Setap Opshns</translation>
    </message>
    <message>
        <source>   Щелкни вид от установка ты предпочитать, а затем щелкни Следующий</source>
        <translation>   Click kind from installation you to prefer, and then click Next</translation>
    </message>
    <message>
        <source>Установка на типичный компьютер</source>
        <translation>Installation on a typical computer</translation>
    </message>
    <message>
        <source>Установка на портативный компьютер</source>
        <translation>Installation on a portable computer</translation>
    </message>
    <message>
        <source>Установка на компакт</source>
        <translation>Installation on a compact</translation>
    </message>
    <message>
        <source>Костюмная установка. Это специальная установка для задвинутых пользователей и модельеров</source>
        <translation>Costume installation. This is a special installation for far-gone users and fashion designers</translation>
    </message>
    <message>
        <source>&lt; &amp;Предудющий</source>
        <translation>&lt; &amp;Prevoius</translation>
    </message>
    <message>
        <source>&amp;Следующий &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
</TS>
