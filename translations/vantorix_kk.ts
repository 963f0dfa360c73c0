<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk" sourcelanguage="ru">
<context>
    <name>Breadcrumb</name>
    <message>
        <source>Настройки</source>
        <translation>Баптаулар</translation>
    </message>
</context>
<context>
    <name>CashBoxFields</name>
    <message>
        <source>Прочее</source>
        <translation>Басқалар</translation>
    </message>
    <message>
        <source>Использовать программный VPN</source>
        <translation>Бағдарламалық VPN пайдалану</translation>
    </message>
    <message>
        <source>Автоматическое изъятие</source>
        <translation>Автоматты түрде қолма-қол алу</translation>
    </message>
    <message>
        <source>Сведение об НДС</source>
        <translation>ҚҚС туралы мәлімет</translation>
    </message>
    <message>
        <source>Настройка НДС</source>
        <translation>ҚҚС баптауы</translation>
    </message>
    <message>
        <source>Серия НДС</source>
        <translation>ҚҚС сериясы</translation>
    </message>
    <message>
        <source>Номер НДС</source>
        <translation>ҚҚС нөмірі</translation>
    </message>
    <message>
        <source>Настройки рекламы</source>
        <translation>Жарнама баптаулары</translation>
    </message>
    <message>
        <source>Рекламный текст (необязательно)</source>
        <translation>Жарнама мәтіні (міндетті емес)</translation>
    </message>
    <message>
        <source>Рекламный текст</source>
        <translation>Жарнама мәтіні</translation>
    </message>
    <message>
        <source>Рекламный текст отображаемый на чеках</source>
        <translation>Чектерде көрсетілетін жарнама мәтіні</translation>
    </message>
    <message>
        <source>Сервер ОФД</source>
        <translation>ФДО сервері</translation>
    </message>
    <message>
        <source>Выбрать ОФД</source>
        <translation>ФДО таңдау</translation>
    </message>
    <message>
        <source>Выберите оператора фискальных данных (ОФД), с которым будет работать касса</source>
        <translation>Касса жұмыс істейтін фискалдық деректер операторын (ФДО) таңдаңыз</translation>
    </message>
    <message>
        <source>Укажите токен, необходимый для аутентификации кассы в системе. Получите его у вашего оператора фискальных данных</source>
        <translation>Кассаның жүйеде аутентификациялануы үшін қажетті токенді көрсетіңіз. Оны фискалдық деректер операторыңыздан алыңыз</translation>
    </message>
</context>
<context>
    <name>CashBoxRows</name>
    <message>
        <source>ID:%1 РНМ:%2</source>
        <translation>ID:%1 МТН:%2</translation>
    </message>
</context>
<context>
    <name>CashBoxStatus</name>
    <message>
        <source>Касса заблокирована: %1</source>
        <translation>Касса бұғатталған: %1</translation>
    </message>
    <message>
        <source>Токен ОФД недействителен</source>
        <translation>ФДО токені жарамсыз</translation>
    </message>
    <message>
        <source>Автономный режим с %1, не отправлено в ОФД: %2</source>
        <translation>%1 уақытынан бастап автономды режим, ФДО-ға жіберілмеген: %2</translation>
    </message>
    <message>
        <source>Автономный режим, не отправлено в ОФД: %1</source>
        <translation>Автономды режим, ФДО-ға жіберілмеген: %1</translation>
    </message>
</context>
<context>
    <name>CashBoxText</name>
    <message>
        <source>Нет данных</source>
        <translation>Деректер жоқ</translation>
    </message>
</context>
<context>
    <name>CashOperations</name>
    <message>
        <source>Выберите кассу</source>
        <translation>Кассаны таңдаңыз</translation>
    </message>
    <message>
        <source>Касса</source>
        <translation>Касса</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Показать ПИН-код</source>
        <translation>ПИН-кодты көрсету</translation>
    </message>
    <message>
        <source>Введите ПИН-код для подтверждения выполнения текущей операции</source>
        <translation>Ағымдағы операцияның орындалуын растау үшін ПИН-кодты енгізіңіз</translation>
    </message>
    <message>
        <source>Ответ кассового ядра не пришёл.</source>
        <translation>Касса ядросының жауабы келмеді.</translation>
    </message>
</context>
<context>
    <name>DocumentJournal</name>
    <message>
        <source>Журнал документов</source>
        <translation>Құжаттар журналы</translation>
    </message>
    <message>
        <source>Документ выдан, но в журнал документов не записан: %s. Проверьте, что файл %s доступен для записи и на диске есть место. Пока причина не устранена, следующие документы тоже не попадут в журнал; это сообщение больше не появится.</source>
        <translation>Құжат берілді, бірақ құжаттар журналына жазылмады: %s. %s файлына жазуға болатынын және дискіде орын бар екенін тексеріңіз. Себебі жойылмайынша келесі құжаттар да журналға түспейді; бұл хабар енді шықпайды.</translation>
    </message>
    <message>
        <source>Чек покупки</source>
        <translation>Сатып алу чегі</translation>
    </message>
    <message>
        <source>Возврат покупки</source>
        <translation>Сатып алуды қайтару</translation>
    </message>
    <message>
        <source>Возврат продажи</source>
        <translation>Сатуды қайтару</translation>
    </message>
    <message>
        <source>Чек продажи</source>
        <translation>Сату чегі</translation>
    </message>
    <message>
        <source>Внесение</source>
        <translation>Қолма-қол енгізу</translation>
    </message>
    <message>
        <source>Изъятие</source>
        <translation>Қолма-қол алу</translation>
    </message>
    <message>
        <source>X-отчет</source>
        <translation>X-есебі</translation>
    </message>
    <message>
        <source>Z-отчет</source>
        <translation>Z-есебі</translation>
    </message>
    <message>
        <source>Отчет по секциям</source>
        <translation>Секциялар бойынша есеп</translation>
    </message>
    <message>
        <source>Отчет по кассирам</source>
        <translation>Кассирлер бойынша есеп</translation>
    </message>
    <message>
        <source>смена %1, № %2</source>
        <translation>ауысым %1, № %2</translation>
    </message>
    <message>
        <source>Документ</source>
        <translation>Құжат</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Уақыты</translation>
    </message>
    <message>
        <source>Касса</source>
        <translation>Касса</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Сома</translation>
    </message>
    <message>
        <source>Системный номер</source>
        <translation>Жүйелік нөмір</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Зауыттық нөмір</translation>
    </message>
    <message>
        <source>РНМ</source>
        <translation>МТН</translation>
    </message>
    <message>
        <source>Фискальный признак</source>
        <translation>Фискалдық белгі</translation>
    </message>
    <message>
        <source>Смена</source>
        <translation>Ауысым</translation>
    </message>
    <message>
        <source>Номер в смене</source>
        <translation>Ауысымдағы нөмірі</translation>
    </message>
    <message>
        <source>Наличные</source>
        <translation>Қолма-қол ақша</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Мобильный платеж</source>
        <translation>Мобильді төлем</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>выручка смены %1</source>
        <translation>ауысым кірісі %1</translation>
    </message>
</context>
<context>
    <name>FieldCaption</name>
    <message>
        <source>обязательное поле</source>
        <translation>міндетті өріс</translation>
    </message>
</context>
<context>
    <name>FormRows</name>
    <message>
        <source>Очистить: %1</source>
        <translation>Тазалау: %1</translation>
    </message>
</context>
<context>
    <name>NavigationMenu</name>
    <message>
        <source>Подключение</source>
        <translation>Қосылым</translation>
    </message>
    <message>
        <source>Кассы</source>
        <translation>Кассалар</translation>
    </message>
    <message>
        <source>Операторы ККМ</source>
        <translation>БКМ операторлары</translation>
    </message>
    <message>
        <source>Отчеты по кассе</source>
        <translation>Касса есептері</translation>
    </message>
    <message>
        <source>Внесение / Изъятие</source>
        <translation>Қолма-қол енгізу / Қолма-қол алу</translation>
    </message>
    <message>
        <source>Пробить чек</source>
        <translation>Чек шығару</translation>
    </message>
    <message>
        <source>Не авторизован</source>
        <translation>Авторизацияланбаған</translation>
    </message>
    <message>
        <source>О приложении</source>
        <translation>Қолданба туралы</translation>
    </message>
    <message>
        <source>Инструкция</source>
        <translation>Нұсқаулық</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Интерфейс тілі</translation>
    </message>
    <message>
        <source>Журнал документов</source>
        <translation>Құжаттар журналы</translation>
    </message>
</context>
<context>
    <name>OperatorFields</name>
    <message>
        <source>Роль оператора</source>
        <translation>Оператордың рөлі</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Іздеу</translation>
    </message>
    <message>
        <source>Очистить поиск</source>
        <translation>Іздеуді тазалау</translation>
    </message>
    <message>
        <source>ФИО оператора</source>
        <translation>Оператордың аты-жөні</translation>
    </message>
    <message>
        <source>Очистить ФИО оператора</source>
        <translation>Оператордың аты-жөнін тазалау</translation>
    </message>
    <message>
        <source>Доступные кассы</source>
        <translation>Қолжетімді кассалар</translation>
    </message>
    <message>
        <source>Поиск по наименованию или ID кассы</source>
        <translation>Касса атауы немесе ID бойынша іздеу</translation>
    </message>
</context>
<context>
    <name>OperatorRows</name>
    <message>
        <source>ID:%1·РНМ:%2</source>
        <translation>ID:%1·МТН:%2</translation>
    </message>
</context>
<context>
    <name>PrinterProfiles</name>
    <message>
        <source>«%1» в «%2» не подходит: ожидается одно из %3</source>
        <translation>«%2» ішіндегі «%1» мәні жарамсыз: %3 мәндерінің бірі күтіледі</translation>
    </message>
    <message>
        <source>«%1» в «%2» не подходит: ожидается целое число от %3 до %4</source>
        <translation>«%2» ішіндегі «%1» мәні жарамсыз: %3 мен %4 аралығындағы бүтін сан күтіледі</translation>
    </message>
    <message>
        <source>«%1» в «%2» не подходит: ожидается %3 или число точек от %4 до %5</source>
        <translation>«%2» ішіндегі «%1» мәні жарамсыз: %3 немесе %4 мен %5 аралығындағы нүкте саны күтіледі</translation>
    </message>
    <message>
        <source>у профиля нет имени («%1»)</source>
        <translation>профильдің атауы жоқ («%1»)</translation>
    </message>
    <message>
        <source>у профиля нет адреса («%1»)</source>
        <translation>профильдің мекенжайы жоқ («%1»)</translation>
    </message>
    <message>
        <source>адрес принтера «%1» не понят: ожидается %2</source>
        <translation>«%1» принтер мекенжайы түсініксіз: %2 күтіледі</translation>
    </message>
    <message>
        <source>порт в адресе «%1» должен быть от 1 до 65535</source>
        <translation>«%1» мекенжайындағы порт 1 мен 65535 аралығында болуы керек</translation>
    </message>
    <message>
        <source>запись не является объектом</source>
        <translation>жазба нысан емес</translation>
    </message>
    <message>
        <source>Список профилей принтеров «%1» в файле настроек не является списком и оставлен как есть</source>
        <translation>Баптаулар файлындағы «%1» принтер профильдерінің тізімі тізім емес, ол өзгеріссіз қалдырылды</translation>
    </message>
    <message>
        <source>имя «%1» уже занято</source>
        <translation>«%1» атауы әлдеқашан қолданылған</translation>
    </message>
    <message>
        <source>Профиль принтера №%1 пропущен: %2</source>
        <translation>№%1 принтер профилі өткізіп жіберілді: %2</translation>
    </message>
</context>
<context>
    <name>PrinterStatus</name>
    <message>
        <source>Принтер готов</source>
        <translation>Принтер дайын</translation>
    </message>
    <message>
        <source>Нет бумаги</source>
        <translation>Қағаз жоқ</translation>
    </message>
    <message>
        <source>Открыта крышка</source>
        <translation>Қақпақ ашық</translation>
    </message>
    <message>
        <source>Принтер не в сети</source>
        <translation>Принтер желіде емес</translation>
    </message>
    <message>
        <source>Ошибка принтера</source>
        <translation>Принтер қатесі</translation>
    </message>
    <message>
        <source>Принтер не отвечает</source>
        <translation>Принтер жауап бермейді</translation>
    </message>
    <message>
        <source>Нет доступа к устройству принтера %1</source>
        <translation>%1 принтер құрылғысына қол жеткізу мүмкін емес</translation>
    </message>
    <message>
        <source>Очередь печати не приняла документ: %1</source>
        <translation>Басып шығару кезегі құжатты қабылдамады: %1</translation>
    </message>
    <message>
        <source>Печать прервана</source>
        <translation>Басып шығару тоқтатылды</translation>
    </message>
</context>
<context>
    <name>ReceiptAmounts</name>
    <message>
        <source>Сумма слишком велика: кассовое ядро принимает суммы не больше %1 ₸</source>
        <translation>Сома тым үлкен: касса ядросы %1 ₸ аспайтын сомаларды қабылдайды</translation>
    </message>
    <message>
        <source>Количество слишком велико: кассовое ядро принимает количество не больше %1</source>
        <translation>Саны тым көп: касса ядросы %1 аспайтын санды қабылдайды</translation>
    </message>
</context>
<context>
    <name>ReceiptWidgets</name>
    <message>
        <source>Без НДС</source>
        <translation>ҚҚС-сыз</translation>
    </message>
    <message>
        <source>НДС 0%</source>
        <translation>ҚҚС 0%</translation>
    </message>
    <message>
        <source>НДС %1%</source>
        <translation>ҚҚС %1%</translation>
    </message>
    <message>
        <source>Очистить: %1</source>
        <translation>Тазалау: %1</translation>
    </message>
</context>
<context>
    <name>Roles</name>
    <message>
        <source>Администратор</source>
        <translation>Әкімші</translation>
    </message>
    <message>
        <source>Старший кассир</source>
        <translation>Аға кассир</translation>
    </message>
    <message>
        <source>Кассир</source>
        <translation>Кассир</translation>
    </message>
</context>
<context>
    <name>ServiceCall</name>
    <message>
        <source>Ошибка соединения</source>
        <translation>Байланыс қатесі</translation>
    </message>
    <message>
        <source>Не удается установить соединение с сервером</source>
        <translation>Сервермен байланыс орнату мүмкін емес</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось прочитать ответ кассового ядра: ответ пришёл не в ожидаемом формате</source>
        <translation>Касса ядросының жауабын оқу мүмкін болмады: жауап күтілген пішімде келмеді</translation>
    </message>
    <message>
        <source>Возможно, чек уже зарегистрирован: отправьте его повторно без изменений, и кассовое ядро, поддерживающее ключ идемпотентности, не пробьёт его дважды.</source>
        <translation>Чек әлдеқашан тіркелген болуы мүмкін: оны өзгеріссіз қайта жіберіңіз, идемпотенттілік кілтін қолдайтын касса ядросы оны екі рет шығармайды.</translation>
    </message>
</context>
<context>
    <name>TAboutPage</name>
    <message>
        <source>Версия конфигуратора</source>
        <translation>Конфигуратор нұсқасы</translation>
    </message>
    <message>
        <source>Версия кассового ядра</source>
        <translation>Касса ядросының нұсқасы</translation>
    </message>
    <message>
        <source>Производитель</source>
        <translation>Өндіруші</translation>
    </message>
    <message>
        <source>ТОО «Вантарикс Системс», Алматы</source>
        <translation>«Вантарикс Системс» ЖШС, Алматы</translation>
    </message>
    <message>
        <source>БИН</source>
        <translation>БСН</translation>
    </message>
    <message>
        <source>Папка настроек</source>
        <translation>Баптаулар бумасы</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Ашу</translation>
    </message>
    <message>
        <source>Открыть папку настроек</source>
        <translation>Баптаулар бумасын ашу</translation>
    </message>
    <message>
        <source>О приложении</source>
        <translation>Қолданба туралы</translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation>Деректер жоқ</translation>
    </message>
    <message>
        <source>Отсутствует подключение</source>
        <translation>Қосылым жоқ</translation>
    </message>
    <message>
        <source>Журнал обращений</source>
        <translation>Сұраулар журналы</translation>
    </message>
    <message>
        <source>Открыть папку журналов</source>
        <translation>Журналдар бумасын ашу</translation>
    </message>
</context>
<context>
    <name>TCashBoxPage</name>
    <message>
        <source>Кассы</source>
        <translation>Кассалар</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Баптаулар</translation>
    </message>
    <message>
        <source>К списку касс</source>
        <translation>Кассалар тізіміне</translation>
    </message>
    <message>
        <source>Сведения о кассе</source>
        <translation>Касса туралы мәліметтер</translation>
    </message>
    <message>
        <source>Добавить кассу</source>
        <translation>Касса қосу</translation>
    </message>
    <message>
        <source>Создать новую кассу</source>
        <translation>Жаңа касса құру</translation>
    </message>
    <message>
        <source>Добавить существующую кассу</source>
        <translation>Бар кассаны қосу</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Қосу</translation>
    </message>
    <message>
        <source>Здесь вы увидите список касс.
Чтобы добавить кассу, нажмите
на кнопку «Добавить»</source>
        <translation>Мұнда кассалар тізімі көрсетіледі.
Касса қосу үшін
«Қосу» батырмасын басыңыз</translation>
    </message>
    <message>
        <source>Очистить поиск</source>
        <translation>Іздеуді тазалау</translation>
    </message>
    <message>
        <source>Поиск кассы</source>
        <translation>Кассаны іздеу</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Іздеу</translation>
    </message>
    <message>
        <source>Список касс</source>
        <translation>Кассалар тізімі</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Ештеңе табылмады</translation>
    </message>
    <message>
        <source>Удалить кассу</source>
        <translation>Кассаны өшіру</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить данную кассу из списка касс?</source>
        <translation>Осы кассаны кассалар тізімінен шынымен өшіргіңіз келе ме?</translation>
    </message>
    <message>
        <source>Сохранено</source>
        <translation>Сақталды</translation>
    </message>
    <message>
        <source>Настройки кассы успешно сохранены</source>
        <translation>Касса баптаулары сәтті сақталды</translation>
    </message>
</context>
<context>
    <name>TConnectionPage</name>
    <message>
        <source>Очистить адрес сервера</source>
        <translation>Сервер мекенжайын тазалау</translation>
    </message>
    <message>
        <source>Очистить порт</source>
        <translation>Портты тазалау</translation>
    </message>
    <message>
        <source>Показать ПИН-код</source>
        <translation>ПИН-кодты көрсету</translation>
    </message>
    <message>
        <source>Параметры подключения: протокол</source>
        <translation>Қосылым параметрлері: хаттама</translation>
    </message>
    <message>
        <source>Параметры подключения: адрес сервера</source>
        <translation>Қосылым параметрлері: сервер мекенжайы</translation>
    </message>
    <message>
        <source>Параметры подключения: порт</source>
        <translation>Қосылым параметрлері: порт</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Қосылу</translation>
    </message>
    <message>
        <source>Параметры подключения</source>
        <translation>Қосылым параметрлері</translation>
    </message>
    <message>
        <source>Укажите IP - адрес и шлюз сервера, к которому будет подключена система</source>
        <translation>Жүйе қосылатын сервердің IP-мекенжайы мен шлюзін көрсетіңіз</translation>
    </message>
    <message>
        <source>Введите ПИН-код для подтверждения выполнения текущей операции. По умолчанию 6183</source>
        <translation>Ағымдағы операцияның орындалуын растау үшін ПИН-кодты енгізіңіз. Әдепкі бойынша 6183</translation>
    </message>
    <message>
        <source>обязательное поле</source>
        <translation>міндетті өріс</translation>
    </message>
    <message>
        <source>Подключение</source>
        <translation>Қосылым</translation>
    </message>
    <message>
        <source>Соединение установлено</source>
        <translation>Байланыс орнатылды</translation>
    </message>
    <message>
        <source>Соединение с сервером успешно установлено</source>
        <translation>Сервермен байланыс сәтті орнатылды</translation>
    </message>
</context>
<context>
    <name>TDialogLayout</name>
    <message>
        <source>ОК</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Бас тарту</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Өшіру</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Тазалау</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Жабу</translation>
    </message>
    <message>
        <source>Диалог</source>
        <translation>Диалог терезесі</translation>
    </message>
</context>
<context>
    <name>TJournalPage</name>
    <message>
        <source>Чеки</source>
        <translation>Чектер</translation>
    </message>
    <message>
        <source>Внесения</source>
        <translation>Қолма-қол енгізулер</translation>
    </message>
    <message>
        <source>Изъятия</source>
        <translation>Қолма-қол алулар</translation>
    </message>
    <message>
        <source>X-отчеты</source>
        <translation>X-есептері</translation>
    </message>
    <message>
        <source>Z-отчеты</source>
        <translation>Z-есептері</translation>
    </message>
    <message>
        <source>Отчеты по секциям</source>
        <translation>Секциялар бойынша есептер</translation>
    </message>
    <message>
        <source>Отчеты по кассирам</source>
        <translation>Кассирлер бойынша есептер</translation>
    </message>
    <message>
        <source>Журнал документов</source>
        <translation>Құжаттар журналы</translation>
    </message>
    <message>
        <source>Документы журнала</source>
        <translation>Журнал құжаттары</translation>
    </message>
    <message>
        <source>Открыть документ</source>
        <translation>Құжатты ашу</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>CSV-ге экспорттау</translation>
    </message>
    <message>
        <source>Очистить поиск</source>
        <translation>Іздеуді тазалау</translation>
    </message>
    <message>
        <source>Все кассы</source>
        <translation>Барлық кассалар</translation>
    </message>
    <message>
        <source>Касса</source>
        <translation>Касса</translation>
    </message>
    <message>
        <source>Все документы</source>
        <translation>Барлық құжаттар</translation>
    </message>
    <message>
        <source>Вид документа</source>
        <translation>Құжат түрі</translation>
    </message>
    <message>
        <source>Фискальный признак, сумма, товар или оператор</source>
        <translation>Фискалдық белгі, сома, тауар немесе оператор</translation>
    </message>
    <message>
        <source>Поиск документа</source>
        <translation>Құжатты іздеу</translation>
    </message>
    <message>
        <source>За период</source>
        <translation>Кезең бойынша</translation>
    </message>
    <message>
        <source>Начало периода</source>
        <translation>Кезеңнің басы</translation>
    </message>
    <message>
        <source>Конец периода</source>
        <translation>Кезеңнің соңы</translation>
    </message>
    <message>
        <source>Журнал документов недоступен: папка %1 закрыта для записи. Разрешите запись в эту папку или запустите программу от имени пользователя, которому она принадлежит.</source>
        <translation>Құжаттар журналы қолжетімсіз: %1 бумасына жазуға болмайды. Бұл бумаға жазуға рұқсат беріңіз немесе бағдарламаны бума иесі болып табылатын пайдаланушының атынан іске қосыңыз.</translation>
    </message>
    <message>
        <source>Журнал документов недоступен: файл %1 поврежден. Закройте программу и перенесите этот файл в другую папку (его можно передать в службу поддержки); при следующем запуске будет начат новый журнал.</source>
        <translation>Құжаттар журналы қолжетімсіз: %1 файлы бүлінген. Бағдарламаны жауып, бұл файлды басқа бумаға жылжытыңыз (оны қолдау қызметіне беруге болады); келесі іске қосқанда жаңа журнал басталады.</translation>
    </message>
    <message>
        <source>Журнал документов недоступен: на диске нет места. Освободите место на диске и откройте журнал снова.</source>
        <translation>Құжаттар журналы қолжетімсіз: дискіде орын жоқ. Дискіде орын босатып, журналды қайта ашыңыз.</translation>
    </message>
    <message>
        <source>Журнал документов %1 записан более новой версией программы. Установите эту версию или более новую.</source>
        <translation>%1 құжаттар журналын бағдарламаның кейінгі нұсқасы жазған. Бағдарламаның сол немесе одан кейінгі нұсқасын орнатыңыз.</translation>
    </message>
    <message>
        <source>Журнал документов %1 не открывается.</source>
        <translation>%1 құжаттар журналы ашылмайды.</translation>
    </message>
    <message>
        <source>Пробивать чеки и строить отчеты можно и без журнала. Причина: %1</source>
        <translation>Чектерді журналсыз да беруге және есептерді құруға болады. Себебі: %1</translation>
    </message>
    <message>
        <source>Не удалось построить документ: %s</source>
        <translation>Құжатты құру мүмкін болмады: %s</translation>
    </message>
    <message>
        <source>Экспорт журнала</source>
        <translation>Журналды экспорттау</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV кестесі (*.csv)</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %s: %s</source>
        <translation>%s файлын сақтау мүмкін болмады: %s</translation>
    </message>
    <message>
        <source>Оформить возврат</source>
        <translation>Қайтаруды рәсімдеу</translation>
    </message>
    <message>
        <source>Возврат по чеку № %1</source>
        <translation>№ %1 чек бойынша қайтару</translation>
    </message>
    <message>
        <source>Возвращено по этому чеку: %1, возвратов: %2</source>
        <translation>Осы чек бойынша қайтарылды: %1, қайтарулар саны: %2</translation>
    </message>
    <message>
        <source>%1: возвращено %2 из %3</source>
        <translation>%1: %3 ішінен %2 қайтарылды</translation>
    </message>
    <message>
        <source>Запрос этого чека в журнале не найден: оформите возврат на странице «Пробить чек» вручную.</source>
        <translation>Бұл чектің сұрауы журналда табылмады: қайтаруды «Чек шығару» бетінде қолмен рәсімдеңіз.</translation>
    </message>
    <message>
        <source>Страница «Пробить чек» сейчас недоступна: проверьте подключение и оформите возврат снова.</source>
        <translation>«Чек шығару» беті қазір қолжетімсіз: қосылымды тексеріп, қайтаруды қайта рәсімдеңіз.</translation>
    </message>
    <message>
        <source>Ничего не найдено: ни один документ журнала не подходит под поиск и отбор.
Измените текст поиска, кассу, вид документа или период.</source>
        <translation>Ештеңе табылмады: журналдағы бірде-бір құжат іздеуге және сүзгіге сәйкес келмейді.
Іздеу мәтінін, кассаны, құжат түрін немесе кезеңді өзгертіңіз.</translation>
    </message>
    <message>
        <source>В журнале пока нет документов: сюда попадает каждый чек, внесение, изъятие и отчет, принятый кассовым ядром.
Пробейте чек, внесите деньги или постройте отчет, и документ появится здесь.</source>
        <translation>Журналда әзірге құжаттар жоқ: мұнда касса ядросы қабылдаған әрбір чек, қолма-қол енгізу, қолма-қол алу және есеп түседі.
Чек шығарыңыз, қолма-қол ақша енгізіңіз немесе есеп құрыңыз, сонда құжат осында пайда болады.</translation>
    </message>
    <message>
        <source>Журнал документов не ведется: нет папки данных.</source>
        <translation>Құжаттар журналы жүргізілмейді: деректер бумасы жоқ.</translation>
    </message>
</context>
<context>
    <name>TLanguagePage</name>
    <message>
        <source>Язык интерфейса</source>
        <translation>Интерфейс тілі</translation>
    </message>
    <message>
        <source>Язык интерфейса: %1</source>
        <translation>Интерфейс тілі: %1</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось загрузить перевод интерфейса</source>
        <translation>Интерфейс аудармасын жүктеу мүмкін болмады</translation>
    </message>
</context>
<context>
    <name>TMoneyPlacementPage</name>
    <message>
        <source>Внесение/Изъятие</source>
        <translation>Қолма-қол енгізу/Қолма-қол алу</translation>
    </message>
    <message>
        <source>Тип операции</source>
        <translation>Операция түрі</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Сома</translation>
    </message>
    <message>
        <source>Укажите сумму операции или позиции. Введите точное значение</source>
        <translation>Операцияның немесе позицияның сомасын көрсетіңіз. Нақты мәнді енгізіңіз</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Внесение наличных</source>
        <translation>Қолма-қол енгізу</translation>
    </message>
    <message>
        <source>Изъятие наличных</source>
        <translation>Қолма-қол алу</translation>
    </message>
    <message>
        <source>Тип операции: %1</source>
        <translation>Операция түрі: %1</translation>
    </message>
    <message>
        <source>Подтвердить</source>
        <translation>Растау</translation>
    </message>
    <message>
        <source>Подтвердить внесение или изъятие</source>
        <translation>Қолма-қол енгізуді немесе қолма-қол алуды растау</translation>
    </message>
    <message>
        <source>Не удалось построить документ внесения или изъятия</source>
        <translation>Қолма-қол енгізу немесе қолма-қол алу құжатын құру мүмкін болмады</translation>
    </message>
    <message>
        <source>Наличные в кассе</source>
        <translation>Кассадағы қолма-қол ақша</translation>
    </message>
    <message>
        <source>Касса больше не значится в списке кассового ядра: проведена ли операция, неизвестно.</source>
        <translation>Касса енді касса ядросының тізімінде жоқ: операцияның орындалғаны белгісіз.</translation>
    </message>
    <message>
        <source>Сейчас в кассе: %s.</source>
        <translation>Қазір кассада: %s.</translation>
    </message>
    <message>
        <source>Операция проведена: повторное нажатие «Подтвердить» не проведёт её второй раз.</source>
        <translation>Операция орындалды: «Растау» батырмасын қайта басу оны екінші рет орындамайды.</translation>
    </message>
    <message>
        <source>Операция не проведена: её можно провести ещё раз.</source>
        <translation>Операция орындалмады: оны қайта орындауға болады.</translation>
    </message>
    <message>
        <source>Наличные изменились не на сумму операции: проверьте кассу.</source>
        <translation>Қолма-қол ақша операция сомасына өзгермеді: кассаны тексеріңіз.</translation>
    </message>
    <message>
        <source>Было: %s, сейчас: %s.</source>
        <translation>Бұрын: %s, қазір: %s.</translation>
    </message>
</context>
<context>
    <name>TOperatorsPage</name>
    <message>
        <source>Операторы ККМ</source>
        <translation>БКМ операторлары</translation>
    </message>
    <message>
        <source>Не удалось прочитать данные оператора ККМ</source>
        <translation>БКМ операторының деректерін оқу мүмкін болмады</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Қосу</translation>
    </message>
    <message>
        <source>Добавить оператора ККМ</source>
        <translation>БКМ операторын қосу</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Баптаулар</translation>
    </message>
    <message>
        <source>Настройки оператора ККМ</source>
        <translation>БКМ операторының баптаулары</translation>
    </message>
    <message>
        <source>К списку операторов ККМ</source>
        <translation>БКМ операторларының тізіміне</translation>
    </message>
    <message>
        <source>Сведения об операторе ККМ</source>
        <translation>БКМ операторы туралы мәліметтер</translation>
    </message>
    <message>
        <source>Оператор %1</source>
        <translation>БКМ операторы: %1</translation>
    </message>
    <message>
        <source>Здесь вы увидите список операторов ККМ.
Чтобы добавить оператора ККМ, нажмите
на кнопку «Добавить»</source>
        <translation>Мұнда БКМ операторларының тізімі көрсетіледі.
БКМ операторын қосу үшін
«Қосу» батырмасын басыңыз</translation>
    </message>
    <message>
        <source>Поиск по ФИО, коду или роли</source>
        <translation>Аты-жөні, коды немесе рөлі бойынша іздеу</translation>
    </message>
    <message>
        <source>Список операторов ККМ</source>
        <translation>БКМ операторларының тізімі</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Ештеңе табылмады</translation>
    </message>
    <message>
        <source>Роль оператора</source>
        <translation>Оператордың рөлі</translation>
    </message>
    <message>
        <source>Код оператора</source>
        <translation>Оператор коды</translation>
    </message>
    <message>
        <source>Удалить оператора ККМ</source>
        <translation>БКМ операторын өшіру</translation>
    </message>
    <message>
        <source>Код:%1·%2</source>
        <translation>Коды:%1·%2</translation>
    </message>
    <message>
        <source>Сохранено</source>
        <translation>Сақталды</translation>
    </message>
    <message>
        <source>Настройки успешно сохранены</source>
        <translation>Баптаулар сәтті сақталды</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить данного оператора ККМ?</source>
        <translation>Осы БКМ операторын шынымен өшіргіңіз келе ме?</translation>
    </message>
</context>
<context>
    <name>TReportsPage</name>
    <message>
        <source>Отчеты по кассе</source>
        <translation>Касса есептері</translation>
    </message>
    <message>
        <source>Тип отчета</source>
        <translation>Есеп түрі</translation>
    </message>
    <message>
        <source>Отчет по кассирам</source>
        <translation>Кассирлер бойынша есеп</translation>
    </message>
    <message>
        <source>Отчет по секциям</source>
        <translation>Секциялар бойынша есеп</translation>
    </message>
    <message>
        <source>X-отчет (промежуточный отчет)</source>
        <translation>X-есебі (аралық есеп)</translation>
    </message>
    <message>
        <source>Z-отчет (закрытие смены)</source>
        <translation>Z-есебі (ауысымды жабу)</translation>
    </message>
    <message>
        <source>Тип отчета: %1</source>
        <translation>Есеп түрі: %1</translation>
    </message>
    <message>
        <source>Справка: Код оператора</source>
        <translation>Анықтама: Оператор коды</translation>
    </message>
    <message>
        <source>Код оператора</source>
        <translation>Оператор коды</translation>
    </message>
    <message>
        <source>Очистить: Код оператора</source>
        <translation>Тазалау: Оператор коды</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Сформировать отчет</source>
        <translation>Есеп жасау</translation>
    </message>
    <message>
        <source>Закрыть смену</source>
        <translation>Ауысымды жабу</translation>
    </message>
    <message>
        <source>Вы действительно хотите закрыть смену?</source>
        <translation>Ауысымды шынымен жапқыңыз келе ме?</translation>
    </message>
    <message>
        <source>Кассовое ядро вернуло отчет неизвестного типа (%s). Документ не построен: такой отчет конфигуратор показать не может.</source>
        <translation>Касса ядросы белгісіз түрдегі есепті қайтарды (%s). Құжат құрылмады: конфигуратор мұндай есепті көрсете алмайды.</translation>
    </message>
    <message>
        <source>Не удалось построить документ отчета</source>
        <translation>Есеп құжатын құру мүмкін болмады</translation>
    </message>
    <message>
        <source>Z-отчет</source>
        <translation>Z-есебі</translation>
    </message>
    <message>
        <source>Касса больше не значится в списке кассового ядра: закрыта ли смена, неизвестно.</source>
        <translation>Касса енді касса ядросының тізімінде жоқ: ауысымның жабылғаны белгісіз.</translation>
    </message>
    <message>
        <source>Смена закрыта</source>
        <translation>Ауысым жабылды</translation>
    </message>
    <message>
        <source>Повторный Z-отчет не закроет ещё одну смену: он покажет отчет этой.</source>
        <translation>Қайталанған Z-есебі тағы бір ауысымды жаппайды: ол осы ауысымның есебін көрсетеді.</translation>
    </message>
    <message>
        <source>Смена всё ещё открыта</source>
        <translation>Ауысым әлі ашық</translation>
    </message>
    <message>
        <source>Z-отчет не проведён: его можно сформировать ещё раз.</source>
        <translation>Z-есебі жасалмады: оны қайта жасауға болады.</translation>
    </message>
</context>
<context>
    <name>TTicketPage</name>
    <message>
        <source>Оформление чека</source>
        <translation>Чекті рәсімдеу</translation>
    </message>
    <message>
        <source>Выберите кассу</source>
        <translation>Кассаны таңдаңыз</translation>
    </message>
    <message>
        <source>Касса</source>
        <translation>Касса</translation>
    </message>
    <message>
        <source>Выберите тип операции</source>
        <translation>Операция түрін таңдаңыз</translation>
    </message>
    <message>
        <source>Тип операции</source>
        <translation>Операция түрі</translation>
    </message>
    <message>
        <source>НДС на весь чек</source>
        <translation>Бүкіл чекке ҚҚС</translation>
    </message>
    <message>
        <source>Скидка/Наценка на чек</source>
        <translation>Чекке жеңілдік/үстеме</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Жеңілдік</translation>
    </message>
    <message>
        <source>Скидка или наценка на чек</source>
        <translation>Чекке жеңілдік немесе үстеме</translation>
    </message>
    <message>
        <source>Сумма скидки или наценки на чек</source>
        <translation>Чекке жеңілдік немесе үстеме сомасы</translation>
    </message>
    <message>
        <source>Позиции в чеке</source>
        <translation>Чектегі позициялар</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Барлығы</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Үстеме</translation>
    </message>
    <message>
        <source>Итого к оплате</source>
        <translation>Төлеуге барлығы</translation>
    </message>
    <message>
        <source>Без НДС</source>
        <translation>ҚҚС-сыз</translation>
    </message>
    <message>
        <source>Сдача</source>
        <translation>Қайтарым</translation>
    </message>
    <message>
        <source>Способ оплаты</source>
        <translation>Төлем тәсілі</translation>
    </message>
    <message>
        <source>Оплата наличными</source>
        <translation>Қолма-қол ақшамен төлем</translation>
    </message>
    <message>
        <source>Оплата картой</source>
        <translation>Картамен төлем</translation>
    </message>
    <message>
        <source>Оплата Мобильный QR</source>
        <translation>Мобильді QR арқылы төлем</translation>
    </message>
    <message>
        <source>Очистить: ИИН/БИН покупателя</source>
        <translation>Тазалау: сатып алушының ЖСН/БСН</translation>
    </message>
    <message>
        <source>ИИН/БИН покупателя</source>
        <translation>Сатып алушының ЖСН/БСН</translation>
    </message>
    <message>
        <source>Покупка</source>
        <translation>Сатып алу</translation>
    </message>
    <message>
        <source>Возврат покупки</source>
        <translation>Сатып алуды қайтару</translation>
    </message>
    <message>
        <source>Продажа</source>
        <translation>Сату</translation>
    </message>
    <message>
        <source>Возврат продажи</source>
        <translation>Сатуды қайтару</translation>
    </message>
    <message>
        <source>Скидка в тенге</source>
        <translation>Жеңілдік, теңге</translation>
    </message>
    <message>
        <source>Наценка в тенге</source>
        <translation>Үстеме, теңге</translation>
    </message>
    <message>
        <source>Очистить весь чек</source>
        <translation>Бүкіл чекті тазалау</translation>
    </message>
    <message>
        <source>Добавить позицию</source>
        <translation>Позиция қосу</translation>
    </message>
    <message>
        <source>Добавить позицию в чек</source>
        <translation>Чекке позиция қосу</translation>
    </message>
    <message>
        <source>Сформировать чек</source>
        <translation>Чек жасау</translation>
    </message>
    <message>
        <source>В том числе НДС %1%</source>
        <translation>Оның ішінде ҚҚС %1%</translation>
    </message>
    <message>
        <source>НДС на позицию %1%</source>
        <translation>Позицияға ҚҚС %1%</translation>
    </message>
    <message>
        <source>Изменить позицию %1</source>
        <translation>%1 позициясын өзгерту</translation>
    </message>
    <message>
        <source>Удалить позицию %1</source>
        <translation>%1 позициясын өшіру</translation>
    </message>
    <message>
        <source>Удалить позицию</source>
        <translation>Позицияны өшіру</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить данную позицию из чека?</source>
        <translation>Осы позицияны чектен шынымен өшіргіңіз келе ме?</translation>
    </message>
    <message>
        <source>Очистка чека</source>
        <translation>Чекті тазалау</translation>
    </message>
    <message>
        <source>Вы действительно хотите очистить чек?</source>
        <translation>Чекті шынымен тазалағыңыз келе ме?</translation>
    </message>
    <message>
        <source>Не удалось прочитать позиции чека: %s</source>
        <translation>Чек позицияларын оқу мүмкін болмады: %s</translation>
    </message>
    <message>
        <source>Чек</source>
        <translation>Чек</translation>
    </message>
    <message>
        <source>Копия ответа не сохранена</source>
        <translation>Жауап көшірмесі сақталмады</translation>
    </message>
    <message>
        <source>Чек пробит, но копию ответа кассового ядра не удалось сохранить в файл %s: %s</source>
        <translation>Чек шығарылды, бірақ касса ядросы жауабының көшірмесін %s файлына сақтау мүмкін болмады: %s</translation>
    </message>
    <message>
        <source>его документ не удалось построить: %1</source>
        <translation>оның құжатын құру мүмкін болмады: %1</translation>
    </message>
    <message>
        <source>ответ кассового ядра не удалось прочитать: %1</source>
        <translation>касса ядросының жауабын оқу мүмкін болмады: %1</translation>
    </message>
    <message>
        <source>Копию ответа не удалось сохранить в файл %1: %2</source>
        <translation>Жауаптың көшірмесін %1 файлына сақтау мүмкін болмады: %2</translation>
    </message>
    <message>
        <source>Чек зарегистрирован, но %1</source>
        <translation>Чек тіркелді, бірақ %1</translation>
    </message>
    <message>
        <source>Чек зарегистрирован</source>
        <translation>Чек тіркелді</translation>
    </message>
    <message>
        <source>Не удалось прочитать чек из журнала: %s</source>
        <translation>Журналдан чекті оқу мүмкін болмады: %s</translation>
    </message>
    <message>
        <source>Возврат по чеку № %1</source>
        <translation>№ %1 чек бойынша қайтару</translation>
    </message>
    <message>
        <source>%1: продано %2, возвращается всего %3</source>
        <translation>%1: сатылғаны %2, барлығы қайтарылатыны %3</translation>
    </message>
    <message>
        <source>Возврат больше продажи</source>
        <translation>Қайтару сатудан көп</translation>
    </message>
    <message>
        <source>По чеку № %s возвращается больше, чем было продано, вместе с прежними возвратами:
%s
Оформить возврат?</source>
        <translation>№ %s чек бойынша бұрынғы қайтарулармен бірге сатылғаннан көп қайтарылады:
%s
Қайтаруды рәсімдеу керек пе?</translation>
    </message>
</context>
<context>
    <name>TTicketRow</name>
    <message>
        <source>Изменить</source>
        <translation>Өзгерту</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Өшіру</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Жеңілдік</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Үстеме</translation>
    </message>
</context>
<context>
    <name>TWaitLayout</name>
    <message>
        <source>Выполняется запрос</source>
        <translation>Сұрау орындалуда</translation>
    </message>
</context>
<context>
    <name>TfmAddCashBox</name>
    <message>
        <source>Добавить существующую кассу</source>
        <translation>Бар кассаны қосу</translation>
    </message>
    <message>
        <source>Системный идентификатор (ID)</source>
        <translation>Жүйелік идентификатор (ID)</translation>
    </message>
    <message>
        <source>Введите уникальный системный идентификатор кассы. Этот идентификатор используется для связи с ОФД</source>
        <translation>Кассаның бірегей жүйелік идентификаторын енгізіңіз. Бұл идентификатор ФДО-мен байланыс үшін қолданылады</translation>
    </message>
    <message>
        <source>Токен</source>
        <translation>Токен</translation>
    </message>
    <message>
        <source>Наименование (необязательно)</source>
        <translation>Атауы (міндетті емес)</translation>
    </message>
    <message>
        <source>Придумайте наименование кассы</source>
        <translation>Кассаға атау беріңіз</translation>
    </message>
    <message>
        <source>Добавить кассу</source>
        <translation>Касса қосу</translation>
    </message>
    <message>
        <source>Произошла ошибка при подготовке данных ККМ: %s</source>
        <translation>БКМ деректерін дайындау кезінде қате орын алды: %s</translation>
    </message>
</context>
<context>
    <name>TfmAddTicketPosition</name>
    <message>
        <source>Изменить позицию</source>
        <translation>Позицияны өзгерту</translation>
    </message>
    <message>
        <source>Добавить позицию</source>
        <translation>Позиция қосу</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сақтау</translation>
    </message>
    <message>
        <source>Сохранить позицию</source>
        <translation>Позицияны сақтау</translation>
    </message>
    <message>
        <source>Добавить позицию в чек</source>
        <translation>Чекке позиция қосу</translation>
    </message>
    <message>
        <source>Введите цену числом с точкой, например 150.50</source>
        <translation>Бағаны нүктесі бар сан түрінде енгізіңіз, мысалы 150.50</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Саны</translation>
    </message>
    <message>
        <source>Скидка в тенге</source>
        <translation>Жеңілдік, теңге</translation>
    </message>
    <message>
        <source>Наценка в тенге</source>
        <translation>Үстеме, теңге</translation>
    </message>
    <message>
        <source>Введите наименование товара</source>
        <translation>Тауардың атауын енгізіңіз</translation>
    </message>
    <message>
        <source>Наименование позиции</source>
        <translation>Позиция атауы</translation>
    </message>
    <message>
        <source>Выберите секцию</source>
        <translation>Секцияны таңдаңыз</translation>
    </message>
    <message>
        <source>Секция</source>
        <translation>Секция</translation>
    </message>
    <message>
        <source>Баркод</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>Введите или отсканируйте баркод товара для его идентификации в системе</source>
        <translation>Тауарды жүйеде сәйкестендіру үшін оның штрихкодын енгізіңіз немесе сканерлеңіз</translation>
    </message>
    <message>
        <source>Маркировка</source>
        <translation>Таңбалау</translation>
    </message>
    <message>
        <source>Код маркировки товара</source>
        <translation>Тауарды таңбалау коды</translation>
    </message>
    <message>
        <source>Укажите код маркировки товара, если это требуется для учета маркированной продукции</source>
        <translation>Таңбаланған өнімді есепке алу үшін қажет болса, тауарды таңбалау кодын көрсетіңіз</translation>
    </message>
    <message>
        <source>Акцизная марка</source>
        <translation>Акциз маркасы</translation>
    </message>
    <message>
        <source>Введите номер акцизной марки, если товар подлежит акцизному налогообложению</source>
        <translation>Егер тауар акциздік салық салуға жатса, акциз маркасының нөмірін енгізіңіз</translation>
    </message>
    <message>
        <source>ID продукта</source>
        <translation>Өнім ID</translation>
    </message>
    <message>
        <source>Укажите уникальный идентификатор товара в системе</source>
        <translation>Тауардың жүйедегі бірегей идентификаторын көрсетіңіз</translation>
    </message>
    <message>
        <source>Цена за единицу</source>
        <translation>Бірлік бағасы</translation>
    </message>
    <message>
        <source>Выберите единицу измерения</source>
        <translation>Өлшем бірлігін таңдаңыз</translation>
    </message>
    <message>
        <source>Единица измерения</source>
        <translation>Өлшем бірлігі</translation>
    </message>
    <message>
        <source>Скидка/наценка</source>
        <translation>Жеңілдік/үстеме</translation>
    </message>
    <message>
        <source>Скидка или наценка на позицию</source>
        <translation>Позицияға жеңілдік немесе үстеме</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Жеңілдік</translation>
    </message>
    <message>
        <source>Сумма скидки или наценки</source>
        <translation>Жеңілдік немесе үстеме сомасы</translation>
    </message>
    <message>
        <source>НДС на позицию</source>
        <translation>Позицияға ҚҚС</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Барлығы</translation>
    </message>
    <message>
        <source>Наценка</source>
        <translation>Үстеме</translation>
    </message>
    <message>
        <source>В том числе НДС 12%</source>
        <translation>Оның ішінде ҚҚС 12%</translation>
    </message>
    <message>
        <source>НДС на позицию %1%</source>
        <translation>Позицияға ҚҚС %1%</translation>
    </message>
</context>
<context>
    <name>TfmAddUser</name>
    <message>
        <source>Добавить оператора ККМ</source>
        <translation>БКМ операторын қосу</translation>
    </message>
    <message>
        <source>Иванов Иван Иванович</source>
        <translation>Иванов Иван Иванұлы</translation>
    </message>
    <message>
        <source>Роль оператора</source>
        <translation>Оператордың рөлі</translation>
    </message>
    <message>
        <source>Выберите роль оператора кассы, определяющую его доступ и полномочия</source>
        <translation>Касса операторының қолжетімділігі мен өкілеттіктерін анықтайтын рөлін таңдаңыз</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Введите ПИН-код для подтверждения выполнения текущей операции</source>
        <translation>Ағымдағы операцияның орындалуын растау үшін ПИН-кодты енгізіңіз</translation>
    </message>
    <message>
        <source>ПИН-код оператора</source>
        <translation>Оператордың ПИН-коды</translation>
    </message>
    <message>
        <source>Придумайте ПИН-код</source>
        <translation>ПИН-код ойлап табыңыз</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Қосу</translation>
    </message>
    <message>
        <source>Добавить оператора</source>
        <translation>Оператор қосу</translation>
    </message>
</context>
<context>
    <name>TfmDocumentImage</name>
    <message>
        <source>Документ</source>
        <translation>Құжат</translation>
    </message>
    <message>
        <source>Изображение документа</source>
        <translation>Құжат суреті</translation>
    </message>
    <message>
        <source>Выберите принтер чеков</source>
        <translation>Чек принтерін таңдаңыз</translation>
    </message>
    <message>
        <source>Принтер чеков</source>
        <translation>Чек принтері</translation>
    </message>
    <message>
        <source>Распечатать</source>
        <translation>Басып шығару</translation>
    </message>
    <message>
        <source>Распечатать документ</source>
        <translation>Құжатты басып шығару</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сақтау</translation>
    </message>
    <message>
        <source>Сохранить документ в файл</source>
        <translation>Құжатты файлға сақтау</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Көшіру</translation>
    </message>
    <message>
        <source>Копировать документ в буфер обмена</source>
        <translation>Құжатты алмасу буферіне көшіру</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось распечатать документ на принтере %s</source>
        <translation>Құжатты %s принтерінде басып шығару мүмкін болмады</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG суреті (*.png)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF құжаты (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить документ</source>
        <translation>Құжатты сақтау</translation>
    </message>
    <message>
        <source>Не удалось сохранить документ в файл %s</source>
        <translation>Құжатты %s файлына сақтау мүмкін болмады</translation>
    </message>
</context>
<context>
    <name>TfmGetVendorID</name>
    <message>
        <source>Данные кассы</source>
        <translation>Касса деректері</translation>
    </message>
    <message>
        <source>Создать новую кассу</source>
        <translation>Жаңа касса құру</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Көшіру</translation>
    </message>
    <message>
        <source>Копировать: %1</source>
        <translation>Көшіру: %1</translation>
    </message>
    <message>
        <source>ЗНМ</source>
        <translation>МЗН</translation>
    </message>
    <message>
        <source>Год выпуска</source>
        <translation>Шығарылған жылы</translation>
    </message>
    <message>
        <source>Получить другой ЗНМ</source>
        <translation>Басқа МЗН алу</translation>
    </message>
    <message>
        <source>Для работы кассы необходимо зарегистрировать её в ОФД</source>
        <translation>Касса жұмыс істеуі үшін оны ФДО-да тіркеу қажет</translation>
    </message>
    <message>
        <source>Подробнее</source>
        <translation>Толығырақ</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Vantorix - Конфигуратор</source>
        <translation>Vantorix - Конфигуратор</translation>
    </message>
    <message>
        <source>←  Назад</source>
        <translation>←  Артқа</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Артқа</translation>
    </message>
    <message>
        <source>Разделы</source>
        <translation>Бөлімдер</translation>
    </message>
    <message>
        <source>Прочее</source>
        <translation>Басқалар</translation>
    </message>
</context>
<context>
    <name>TfmSelectOFD</name>
    <message>
        <source>Создать новую кассу</source>
        <translation>Жаңа касса құру</translation>
    </message>
    <message>
        <source>Получить ЗНМ</source>
        <translation>МЗН алу</translation>
    </message>
</context>
<context>
    <name>WidgetHelpers</name>
    <message>
        <source>Справка: %1</source>
        <translation>Анықтама: %1</translation>
    </message>
    <message>
        <source>Показать ПИН-код</source>
        <translation>ПИН-кодты көрсету</translation>
    </message>
</context>
<context>
    <name>vantorix::cashbox::CashBoxInfoTab</name>
    <message>
        <source>Покупка</source>
        <translation>Сатып алу</translation>
    </message>
    <message>
        <source>Возврат покупки</source>
        <translation>Сатып алуды қайтару</translation>
    </message>
    <message>
        <source>Продажа</source>
        <translation>Сату</translation>
    </message>
    <message>
        <source>Возврат продажи</source>
        <translation>Сатуды қайтару</translation>
    </message>
    <message>
        <source>Статус смены</source>
        <translation>Ауысым күйі</translation>
    </message>
    <message>
        <source>Номер смены</source>
        <translation>Ауысым нөмірі</translation>
    </message>
    <message>
        <source>Наличные</source>
        <translation>Қолма-қол ақша</translation>
    </message>
    <message>
        <source>Выручка</source>
        <translation>Кіріс</translation>
    </message>
    <message>
        <source>Необнуляемая сумма</source>
        <translation>Нөлденбейтін сома</translation>
    </message>
    <message>
        <source>Необнуляемая сумма на начало смены</source>
        <translation>Ауысым басындағы нөлденбейтін сома</translation>
    </message>
    <message>
        <source>ЗНМ</source>
        <translation>МЗН</translation>
    </message>
    <message>
        <source>Год выпуска</source>
        <translation>Шығарылған жылы</translation>
    </message>
    <message>
        <source>Оператор ОФД</source>
        <translation>ФДО операторы</translation>
    </message>
    <message>
        <source>Системный идентификатор (ID)</source>
        <translation>Жүйелік идентификатор (ID)</translation>
    </message>
    <message>
        <source>РНМ</source>
        <translation>МТН</translation>
    </message>
    <message>
        <source>Торговая точка</source>
        <translation>Сауда нүктесі</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Атауы</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Мекенжай</translation>
    </message>
    <message>
        <source>Организация</source>
        <translation>Ұйым</translation>
    </message>
    <message>
        <source>ИИН/БИН</source>
        <translation>ЖСН/БСН</translation>
    </message>
    <message>
        <source>Удалить кассу</source>
        <translation>Кассаны өшіру</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Көшіру</translation>
    </message>
    <message>
        <source>Копировать: %1</source>
        <translation>Көшіру: %1</translation>
    </message>
    <message>
        <source>Закрыта, </source>
        <translation>Жабық, </translation>
    </message>
    <message>
        <source>Открыта, </source>
        <translation>Ашық, </translation>
    </message>
</context>
<context>
    <name>vantorix::cashbox::CashBoxSettingsTab</name>
    <message>
        <source>Токен</source>
        <translation>Токен</translation>
    </message>
    <message>
        <source>Наименование (необязательно)</source>
        <translation>Атауы (міндетті емес)</translation>
    </message>
    <message>
        <source>Придумайте наименование кассы</source>
        <translation>Кассаға атау беріңіз</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сақтау</translation>
    </message>
</context>
<context>
    <name>vantorix::operators::OperatorSettingsTab</name>
    <message>
        <source>Роль оператора</source>
        <translation>Оператордың рөлі</translation>
    </message>
    <message>
        <source>Кассир может работать с чеками, внесением и изъятием средств. Старший кассир дополнительно формирует отчеты. У Администратора имеется полный доступ</source>
        <translation>Кассир чектермен, қолма-қол енгізумен және қолма-қол алумен жұмыс істей алады. Аға кассир қосымша есептер жасайды. Әкімшінің толық қолжетімділігі бар</translation>
    </message>
    <message>
        <source>Код оператора</source>
        <translation>Оператор коды</translation>
    </message>
    <message>
        <source>Введите уникальный код, который используется для идентификации оператора</source>
        <translation>Операторды сәйкестендіру үшін қолданылатын бірегей кодты енгізіңіз</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>ПИН-код оператора</source>
        <translation>Оператордың ПИН-коды</translation>
    </message>
    <message>
        <source>Придумайте ПИН-код</source>
        <translation>ПИН-код ойлап табыңыз</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сақтау</translation>
    </message>
    <message>
        <source>Сохранить оператора</source>
        <translation>Операторды сақтау</translation>
    </message>
</context>
</TS>
