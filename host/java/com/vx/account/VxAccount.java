package com.vx.account;

/** The facts of a signed-in account. */
public class VxAccount {
    private final String id;
    private final String name;
    private final String gender;
    private final String firstName;
    private final String lastName;
    private final String locale;

    public VxAccount(String id, String name, String gender, String firstName, String lastName, String locale) {
        this.id = id;
        this.name = name;
        this.gender = gender;
        this.firstName = firstName;
        this.lastName = lastName;
        this.locale = locale;
    }

    public String getName() {
        return name;
    }

    public String getId() {
        return id;
    }

    public String getGender() {
        return gender;
    }

    public String getFirstName() {
        return firstName;
    }

    public String getLastName() {
        return lastName;
    }

    public String getLocale() {
        return locale;
    }

    public String getOtherInfo(String key) {
        return "";
    }
}
